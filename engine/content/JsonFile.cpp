#include "engine/content/JsonFile.h"

#include <fstream>
#include <iterator>

#include "engine/content/ContentError.h"

namespace engine {
namespace {

std::string SyntaxErrorPosition(const std::string& text, std::size_t byte) {
  // The parser counts the byte after the offending one; point at the offending one.
  const std::size_t offset = byte > 0 ? std::min(byte - 1, text.size()) : 0;
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " +
         std::to_string(offset) + ")";
}

// What the parser says went wrong, without its exception id and the position given already.
std::string ParserMessage(const nlohmann::json::parse_error& error) {
  std::string message = error.what();
  const std::size_t idEnd = message.find("] ");
  if (idEnd != std::string::npos) {
    message.erase(0, idEnd + 2);
  }
  const std::size_t positionEnd = message.find(": ");
  if (message.starts_with("parse error") && positionEnd != std::string::npos) {
    message.erase(0, positionEnd + 2);
  }
  return message;
}

}  // namespace

nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& name) {
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) {
    throw ContentError(name, "", "expected a file, found a folder");
  }
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    throw ContentError(name, "", "expected an existing, readable file");
  }
  const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& parseError) {
    throw ContentError(name, "",
                       "expected valid JSON: syntax error at " + SyntaxErrorPosition(text, parseError.byte) +
                           ": " + ParserMessage(parseError));
  }
}

}  // namespace engine
