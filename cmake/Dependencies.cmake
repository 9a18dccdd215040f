# Every library comes from a Debian package installed by scripts/deps.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(CLI11 REQUIRED)
find_package(OpenAL REQUIRED)
find_package(SDL2 REQUIRED)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
# Only to keep ALSA's own error lines off standard error; the sound goes through OpenAL.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)

# Recast/Detour ship plain libraries and headers without a package config.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(part Recast Detour DetourCrowd DebugUtils)
  find_library(${part}_LIBRARY ${part} REQUIRED)
  add_library(Recast::${part} UNKNOWN IMPORTED)
  set_target_properties(Recast::${part} PROPERTIES IMPORTED_LOCATION "${${part}_LIBRARY}"
                                                   INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
  # Their headers are not ours to warn about.
  set_property(TARGET Recast::${part} PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
endforeach()

# Debian builds the stb implementations into libstb; the headers alone only declare them.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(stb INTERFACE ${STB_LIBRARY})

# The glTF reader is header-only and decodes pictures with stb.
find_path(TINYGLTF_INCLUDE_DIR tiny_gltf.h REQUIRED)
add_library(tinygltf INTERFACE)
target_include_directories(tinygltf SYSTEM INTERFACE ${TINYGLTF_INCLUDE_DIR})
target_link_libraries(tinygltf INTERFACE nlohmann_json::nlohmann_json stb)

find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
