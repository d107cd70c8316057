#pragma once
#include <string>

namespace engine {

// Keeps a damaged database aside instead of deleting it: the file and its write-ahead-log
// companions ("-wal", "-shm") are renamed to "<path>.corrupt-<UTC time>", never over a file
// that exists. On failure returns false with the reason in `why`.
bool KeepDamagedFileAside(const std::string& path, std::string& aside, std::string& why);

}  // namespace engine
