// Any bytes as an input script: parsed with every fault listed, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/InputScript.h"
#include "engine/input/InputBindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::InputBindings kBindings = engine::InputBindings::Defaults();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const varnhold_app::InputScriptParse parsed = varnhold_app::InputScript::Parse(text, "fuzz.txt");
  if (parsed.script) {
    static_cast<void>(parsed.script->UnknownNames(kBindings));
  }
  return 0;
}
