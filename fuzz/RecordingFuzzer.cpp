// Any bytes as a recording: read whole, or refused with the line that is wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/RunRecording.h"
#include "engine/input/InputBindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::InputBindings kBindings = engine::InputBindings::Defaults();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto recording = varnhold_app::RunRecording::Parse(text, "fuzz.jsonl")) {
    static_cast<void>(recording->UnknownNames(kBindings, "fuzz.jsonl"));
  }
  return 0;
}
