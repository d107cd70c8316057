#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/ConfigValue.h"

// The remote configuration as a JSON document: one object whose members are keys with a
// number, boolean or text each (JSON-valued keys carry their JSON as text). Used for what the
// server sends and for the copies kept in the data folder.
class ConfigDocument {
public:
    enum class Kind { kBool, kInt, kDouble, kText };
    using Values = std::map<std::string, ConfigValue::Data>;

    struct Parsed {
        bool ok = false;
        std::string error;                  // why the whole document was refused
        Values values;                      // the members that passed
        std::vector<std::string> warnings;  // members refused one by one (names only, never values)
    };

    // Reads a document. A member whose key has a kind in `kinds` must be of that kind, else it is
    // left out with a warning (the key keeps its default); other members must be scalars.
    static Parsed Parse(std::string_view text, const std::map<std::string, Kind>& kinds);
    // The kind a default value stands for.
    static std::optional<Kind> KindOf(const ConfigValue::Data& data);

    // Compact JSON of the values, leaving out the keys in `leaveOut`.
    static std::string Dump(const Values& values, const std::set<std::string>& leaveOut = {});

    // Replaces the file as a whole: a temporary file beside it, flushed to disk, then renamed
    // over it. A crash at any moment leaves the old or the new content. `error` says why not.
    static bool WriteAtomically(const std::string& path, std::string_view text, std::string& error);
    // The file's text; none when it does not exist or cannot be read.
    static std::optional<std::string> ReadFile(const std::string& path);
};
