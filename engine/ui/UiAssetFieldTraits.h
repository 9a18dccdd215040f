#pragma once

#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/FieldTraits.h"
#include "engine/ui/UiRegistration.h"

namespace engine {

// How a field naming a UI asset (a picture, a font) by content path is read: like any asset, but
// the UI's loaders are registered first, so that content with pictures loads in every world, also
// before anything has created the UI system.
template <class T>
struct UiAssetFieldTraits {
  static void Read(const Json& value, AssetRef<T>& out, ReadContext& context) {
    if (value.is_null()) {
      out = {};
      return;
    }
    if (!value.is_string()) {
      field_detail::Expected(context, "an asset path (a string) or null", value);
    }
    RegisterUiAssetLoaders(context.assets());
    const std::string path = value.get<std::string>();
    out = AssetRef<T>(field_detail::LoadAsset<T>(path, context), path);
  }
  static Json Write(const AssetRef<T>& value, const WriteContext&) {
    return value ? Json(value.path()) : Json(nullptr);
  }
  static void Copy(const AssetRef<T>& from, AssetRef<T>& to, CopyContext&) { to = from; }
};

}  // namespace engine
