#pragma once
// The on-disk form of the save file: one zlib stream holding a 4-byte big-endian length and that
// many bytes of UTF-8 JSON. SaveModel, which owns the one save file of the game, encodes the whole
// file after every change and decodes it once at start-up.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace SaveFile {

// Compresses the JSON text of `doc` behind its byte length.
std::string encode(const nlohmann::ordered_json& doc);
// Undoes encode. On a damaged stream, a length that does not match the data, text that is not
// JSON or JSON that is not an object, answers nothing and says why in `why`.
std::optional<nlohmann::ordered_json> decode(const std::string& bytes, std::string& why);

}  // namespace SaveFile
