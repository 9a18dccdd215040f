/*
 * Parses OBJ text in one pass, line by line, into a mesh of separate triangles. Position, uv and
 * normal lines fill three lists, and each face line looks up its corners in them at once, so data
 * must come before the faces that use it. The first bad line ends the parse with a ContentError
 * carrying the current line number. Bounds are computed once, after the last line.
 */
#include "engine/render/ObjMeshReader.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {
namespace {

// Zero-based indices into the parser's lists; -1 marks a uv or normal the face left out.
struct Corner {
  int position = -1;
  int uv = -1;
  int normal = -1;
};

class ObjParser {
 public:
  // Keeps a view of the text and a reference to the name, so both must outlive the parser.
  ObjParser(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) {}

  Mesh Parse() {
    Mesh mesh;
    std::size_t start = 0;
    // The <= gives text ending in a newline one last empty line, which ParseLine skips; start then
    // passes the size and the loop ends. For "v\n" start goes 0, 2, 3.
    while (start <= text_.size()) {
      const std::size_t end = std::min(text_.find('\n', start), text_.size());
      ++lineNumber_;
      ParseLine(Trimmed(text_.substr(start, end - start)), mesh);
      start = end + 1;
    }
    if (mesh.indices.empty()) {
      Fail(0, "at least one face (f)");
    }
    mesh.RecalculateBounds();
    return mesh;
  }

 private:
  static std::string_view Trimmed(std::string_view line) {
    if (const std::size_t comment = line.find('#'); comment != std::string_view::npos) {
      line = line.substr(0, comment);
    }
    // The cast matters because isspace is undefined for negative char values, which UTF-8 bytes
    // can be. A trailing carriage return goes here too, so Windows line endings parse.
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
      line.remove_suffix(1);
    }
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) {
      line.remove_prefix(1);
    }
    return line;
  }

  static std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) {
        ++i;
      }
      const std::size_t begin = i;
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
        ++i;
      }
      if (i > begin) {
        words.push_back(line.substr(begin, i - begin));
      }
    }
    return words;
  }

  [[noreturn]] void Fail(int line, const std::string& expected) const {
    throw ContentError(fileName_, line > 0 ? "line " + std::to_string(line) : "", expected);
  }

  // Accepts a word only if all of it is a number: from_chars stops at the first character it can't
  // use, so "1.5x" leaves `end` short and fails. It also reads "inf" and "nan", which the finite
  // test turns away.
  float Number(std::string_view word) const {
    float value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
      Fail(lineNumber_, "a number, found \"" + std::string(word) + "\"");
    }
    return value;
  }

  void ParseLine(std::string_view line, Mesh& mesh) {
    if (line.empty()) {
      return;
    }
    const std::vector<std::string_view> words = Words(line);
    // There is at least one word, because the line was trimmed and is not empty.
    const std::string_view keyword = words.front();
    if (keyword == "v") {
      positions_.push_back(Vector3Of(words, 3));
    } else if (keyword == "vt") {
      // A third coordinate is allowed and checked as a number, but dropped.
      const std::vector<float> values = Numbers(words, 2, 3);
      uvs_.emplace_back(values[0], values[1]);
    } else if (keyword == "vn") {
      normals_.push_back(Vector3Of(words, 3));
    } else if (keyword == "f") {
      AddFace(words, mesh);
    } else if (keyword != "o" && keyword != "g" && keyword != "s" && keyword != "usemtl" &&
               keyword != "mtllib") {
      Fail(lineNumber_,
           "one of v, vt, vn, f, o, g, s, usemtl, mtllib; found \"" + std::string(keyword) + "\"");
    }
  }

  std::vector<float> Numbers(const std::vector<std::string_view>& words, std::size_t least,
                             std::size_t most) const {
    // The keyword itself is not counted.
    const std::size_t count = words.size() - 1;
    if (count < least || count > most) {
      Fail(lineNumber_, std::string(words.front()) + " with " + std::to_string(least) +
                            (least == most ? "" : " to " + std::to_string(most)) + " numbers, found " +
                            std::to_string(count));
    }
    std::vector<float> values;
    for (std::size_t i = 1; i < words.size(); ++i) {
      values.push_back(Number(words[i]));
    }
    return values;
  }

  Vector3 Vector3Of(const std::vector<std::string_view>& words, std::size_t count) const {
    // A position may carry a fourth number, which must be valid but is ignored; a normal must have
    // exactly three.
    const std::vector<float> values = Numbers(words, count, words.front() == "v" ? 4 : count);
    return {values[0], values[1], values[2]};
  }

  int Index(std::string_view word, std::size_t available, const char* what) const {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value == 0) {
      Fail(lineNumber_,
           std::string("a ") + what + " index (1 or more, or negative), found \"" + std::string(word) + "\"");
    }
    // With 8 entries read, 1 resolves to 0, 8 to 7, -1 to 7 and -8 to 0, while 9 and -9 fall
    // outside. The sum is done in long long so extreme values can't overflow before the range
    // check.
    const long long resolved = value > 0 ? value - 1LL : static_cast<long long>(available) + value;
    if (resolved < 0 || resolved >= static_cast<long long>(available)) {
      Fail(lineNumber_, std::string("a ") + what + " index within the " + std::to_string(available) +
                            " read so far, found " + std::to_string(value));
    }
    return static_cast<int>(resolved);
  }

  // Splits a corner at its slashes. For "3//5" the rest is "/5": the uv part is empty and stays
  // -1, and "5" becomes the normal. An empty position, or an empty normal after a second slash,
  // fails in Index.
  Corner CornerOf(std::string_view word) const {
    Corner corner;
    const std::size_t firstSlash = word.find('/');
    corner.position = Index(word.substr(0, firstSlash), positions_.size(), "position");
    if (firstSlash == std::string_view::npos) {
      return corner;
    }
    const std::string_view rest = word.substr(firstSlash + 1);
    const std::size_t secondSlash = rest.find('/');
    const std::string_view uv = rest.substr(0, secondSlash);
    if (!uv.empty()) {
      corner.uv = Index(uv, uvs_.size(), "texture coordinate");
    }
    if (secondSlash != std::string_view::npos) {
      corner.normal = Index(rest.substr(secondSlash + 1), normals_.size(), "normal");
    }
    return corner;
  }

  MeshVertex VertexOf(const Corner& corner, const Vector3& faceNormal) const {
    MeshVertex vertex;
    // Needs no range check, as Index has already rejected positions outside the list.
    vertex.position = positions_[static_cast<std::size_t>(corner.position)];
    vertex.normal = corner.normal >= 0
                        ? math::SafeNormalize(normals_[static_cast<std::size_t>(corner.normal)])
                        : faceNormal;
    vertex.uv = corner.uv >= 0 ? uvs_[static_cast<std::size_t>(corner.uv)] : Vector2(0);
    return vertex;
  }

  void AddFace(const std::vector<std::string_view>& words, Mesh& mesh) const {
    if (words.size() < 4) {
      Fail(lineNumber_, "a face with at least 3 corners, found " + std::to_string(words.size() - 1));
    }
    std::vector<Corner> corners;
    for (std::size_t i = 1; i < words.size(); ++i) {
      corners.push_back(CornerOf(words[i]));
    }
    // Newell's method: a sound normal also for slightly non-planar polygons.
    Vector3 normal(0);
    // Each edge adds the cross product of its ends, and the modulo closes the loop from last
    // corner to first. For the square (0,0,0), (1,0,0), (1,1,0), (0,1,0) the sum is (0,0,2), which
    // normalizes to +z; the reverse order would give -z.
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Vector3& a = positions_[static_cast<std::size_t>(corners[i].position)];
      const Vector3& b = positions_[static_cast<std::size_t>(corners[(i + 1) % corners.size()].position)];
      normal += glm::cross(a, b);
    }
    normal = math::SafeNormalize(normal);
    // Cuts the face into a fan around corner 0: five corners give (0,1,2), (0,2,3) and (0,3,4),
    // keeping the face's winding. Triangles share no vertices, so a quad adds six, and
    // neighbouring faces can keep different normals.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
      const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
      mesh.vertices.push_back(VertexOf(corners[0], normal));
      mesh.vertices.push_back(VertexOf(corners[i], normal));
      mesh.vertices.push_back(VertexOf(corners[i + 1], normal));
      mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
    }
  }

  std::string_view text_;
  const std::string& fileName_;
  int lineNumber_ = 0;
  std::vector<Vector3> positions_;
  std::vector<Vector2> uvs_;
  std::vector<Vector3> normals_;
};

}  // namespace

Mesh ObjMeshReader::Read(std::string_view text, const std::string& fileName) {
  return ObjParser(text, fileName).Parse();
}

}  // namespace engine
