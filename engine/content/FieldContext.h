#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {

class Assets;
class LayerNames;
class Object;
class World;

using Json = nlohmann::json;

// What a field reader needs while a content file loads: where it is (for errors), how to find the
// objects the file names by id, the layer names and the assets.
class ReadContext {
 public:
  // Whether a candidate (an object or one of its components) is what the reader wants.
  using Wanted = std::function<bool(const Object&)>;
  // Finds, for content id `id`, the object or component that `isWanted` accepts (for an object
  // id: the object itself, else its first accepted component, transform first); nullptr if none.
  // Files without ids (data assets, settings) pass no resolver: every reference is dangling.
  using Resolver = std::function<Object*(std::string_view id, const Wanted& isWanted)>;

  ReadContext(World& world, std::string file, Resolver resolver = {});

  [[nodiscard]] World& world() const { return *world_; }
  [[nodiscard]] const std::string& file() const { return file_; }
  [[nodiscard]] Assets& assets() const;
  [[nodiscard]] const LayerNames& layers() const;
  [[nodiscard]] std::string path() const;  // JSON pointer of the value being read
  [[nodiscard]] const std::vector<std::string>& steps() const { return steps_; }  // unescaped keys
  [[nodiscard]] Object* Resolve(std::string_view id, const Wanted& isWanted) const;

  [[noreturn]] void Fail(const std::string& expected) const;

  // Scoped step into a key or an index of the JSON document.
  class Step {
   public:
    Step(ReadContext& context, std::string key) : context_(context) {
      context_.steps_.push_back(std::move(key));
    }
    Step(ReadContext& context, std::size_t index) : Step(context, std::to_string(index)) {}
    ~Step() { context_.steps_.pop_back(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    ReadContext& context_;
  };

 private:
  World* world_;
  std::string file_;
  Resolver resolver_;
  std::vector<std::string> steps_;
};

// Writing fields back out (state dumps): references become hierarchy paths.
class WriteContext {
 public:
  [[nodiscard]] Json Reference(const Object* target) const;
};

// Copying fields between an original object tree and its copy: references to objects inside the
// original are redirected to their copies.
class CopyContext {
 public:
  void Map(const Object* original, Object* copy) { remap_[original] = copy; }
  [[nodiscard]] Object* Remap(Object* target) const {
    auto found = remap_.find(target);
    return found == remap_.end() ? target : found->second;
  }

 private:
  std::unordered_map<const Object*, Object*> remap_;
};

}  // namespace engine
