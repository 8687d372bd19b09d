// Writing a file so that it is replaced only by a complete file.
#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace host::geometry {

// Replaces the file at path with the text that `write` puts into the stream, all or nothing: the
// text goes to a new file in the same folder, which is flushed to the disk, closed and renamed
// over path only when every write succeeded and `write` returned true. On any failure the
// previous file at path is left as it was, the new file is removed, and the result is the cause
// (the system's text for the error, such as "No space left on device"). An empty result means
// success. A symbolic link at path is followed: the file it points to is replaced. An existing
// file keeps its permission bits; one that may not be written is refused.
std::string replaceFile(const std::string& path, const std::function<bool(std::ostream&)>& write);

}  // namespace host::geometry
