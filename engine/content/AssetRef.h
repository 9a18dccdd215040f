#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

// A shared, read-only asset loaded from content by path (a data asset, a template, a clip, a
// controller...). Empty when the field was null. Using an empty one throws like a stale Ref.
template <class T>
class AssetRef {
 public:
  using element_type = T;

  AssetRef() = default;
  AssetRef(std::shared_ptr<T> asset, std::string path) : asset_(std::move(asset)), path_(std::move(path)) {}

  [[nodiscard]] T* Get() const { return asset_.get(); }
  [[nodiscard]] const std::shared_ptr<T>& shared() const { return asset_; }
  [[nodiscard]] const std::string& path() const { return path_; }
  explicit operator bool() const { return asset_ != nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.asset_ == b.asset_; }

 private:
  T& Checked() const {
    if (!asset_) {
      throw StaleReferenceError(DemangledTypeName(typeid(T)) + " asset");
    }
    return *asset_;
  }

  std::shared_ptr<T> asset_;
  std::string path_;
};

// Base of editor-configured data records stored as their own content files.
class DataAsset {
 public:
  virtual ~DataAsset() = default;
  std::string assetPath;  // where it was loaded from
};

}  // namespace engine
