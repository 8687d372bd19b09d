// Finding and reading script files on the script path.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host::mel {

// The first existing file NAME or NAME.mel, in each directory in order (an absolute NAME is
// tried as it is); empty when there is none.
std::string findScript(const std::vector<std::string>& directories, const std::string& name);

// The whole content of a file; nothing when it cannot be read.
std::optional<std::string> readScript(const std::string& path);

}  // namespace host::mel
