#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// printf's text of one number with a precision argument ("%.*g", "%.*f"), however long it is.
std::string printed(const char* format, int precision, double value) {
    const int length = std::snprintf(nullptr, 0, format, precision, value);
    if (length <= 0) return std::string();
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, precision, value);
    return text;
}

// "%.Ng" text of `value` with the fewest digits N (up to `maxDigits`) that `readsBack` accepts.
// Whole numbers that fit in `maxDigits` digits are written out ("30", not "3e+01").
template <typename ReadsBack>
std::string shortestText(double value, int maxDigits, ReadsBack readsBack) {
    if (!std::isfinite(value)) return printed("%.*g", 6, value);
    int digits = 1;
    std::string text;
    for (; digits < maxDigits; ++digits) {
        text = printed("%.*g", digits, value);
        if (readsBack(text.c_str())) break;
    }
    const std::size_t exponent = text.find('e');
    const int power = exponent == std::string::npos ? 0 : std::atoi(text.c_str() + exponent + 1);
    if (power >= digits && power < maxDigits) digits = power + 1;
    return printed("%.*g", digits, value);
}

std::string shortestText(double value) {
    return shortestText(value, 17,
                        [value](const char* text) { return std::strtod(text, nullptr) == value; });
}

std::string shortestText(float value) {
    return shortestText(static_cast<double>(value), 9,
                        [value](const char* text) { return std::strtof(text, nullptr) == value; });
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf8FromWide(const wchar_t* text, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        // Joins UTF-16 surrogate pairs where wchar_t is 16 bits wide.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count) {
            const char32_t low = static_cast<char32_t>(text[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        appendUtf8(out, c);
    }
    return out;
}

bool isContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes one UTF-8 sequence at `pos` and advances it; invalid bytes decode as themselves.
char32_t nextCodePoint(const std::string& text, std::size_t& pos) {
    const unsigned char lead = static_cast<unsigned char>(text[pos++]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t c = extra == 3   ? (lead & 0x07)
                 : extra == 2 ? (lead & 0x0F)
                 : extra      ? (lead & 0x1F)
                              : lead;
    for (; extra > 0 && pos < text.size(); --extra) {
        const unsigned char byte = static_cast<unsigned char>(text[pos]);
        if (!isContinuationByte(byte)) break;
        c = (c << 6) | (byte & 0x3F);
        ++pos;
    }
    return c;
}

std::wstring wideFromUtf8(const std::string& text) {
    std::wstring out;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = nextCodePoint(text, pos);
        if (sizeof(wchar_t) == 2 && c >= 0x10000) {
            out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
    return out;
}

std::size_t wideLength(const wchar_t* text, int charCount) {
    if (charCount >= 0) return static_cast<std::size_t>(charCount);
    std::size_t length = 0;
    while (text[length] != 0) ++length;
    return length;
}

// True when `text` is non-empty and strtol-style parsing consumes all of it.
bool parsesAsLong(const std::string& text, long& value) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool parsesAsDouble(const std::string& text, double& value) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0';
}

// Replaces "^Ns" (N = 1..count) by args[N - 1]; false if a placeholder names a missing one.
bool expandPlaceholders(const std::string& fmt, const MString* const* args, int count,
                        std::string& out) {
    bool allFound = true;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        std::size_t digitsEnd = i + 1;
        while (digitsEnd < fmt.size() && digitsEnd - i <= 2 &&
               std::isdigit(static_cast<unsigned char>(fmt[digitsEnd]))) {
            ++digitsEnd;
        }
        const bool isPlaceholder =
            fmt[i] == '^' && digitsEnd > i + 1 && digitsEnd < fmt.size() && fmt[digitsEnd] == 's';
        if (!isPlaceholder) {
            out += fmt[i];
            continue;
        }
        const int number = std::atoi(fmt.substr(i + 1, digitsEnd - i - 1).c_str());
        if (number >= 1 && number <= count && args[number - 1] != &MString::argUnused) {
            out += args[number - 1]->asChar();
        } else {
            allFound = false;
            out += fmt.substr(i, digitsEnd - i + 1);
        }
        i = digitsEnd;
    }
    return allFound;
}

}  // namespace

const MString MString::argUnused;

MString::MString() = default;
MString::MString(const char* text) : text_(text ? text : "") {}
MString::MString(const wchar_t* text) {
    setWChar(text);
}
MString::MString(const char* text, int charCount) {
    set(text, charCount);
}
MString::MString(const wchar_t* text, int charCount) {
    setWChar(text, charCount);
}
MString::MString(const MString& other) : text_(other.text_) {}
MString::~MString() = default;

MString& MString::operator+=(const MString& other) {
    text_ += other.text_;
    return *this;
}
MString& MString::operator+=(const char* text) {
    if (text) text_ += text;
    return *this;
}
MString& MString::operator+=(double value) {
    text_ += shortestText(value);
    return *this;
}
MString& MString::operator+=(int value) {
    text_ += std::to_string(value);
    return *this;
}
MString& MString::operator+=(unsigned int value) {
    text_ += std::to_string(value);
    return *this;
}
MString& MString::operator+=(float value) {
    text_ += shortestText(value);
    return *this;
}

MString& MString::operator=(const MString& other) {
    text_ = other.text_;
    return *this;
}
MString& MString::operator=(const char* text) {
    set(text);
    return *this;
}
MString& MString::operator=(double value) {
    set(value);
    return *this;
}

bool MString::operator==(const MString& other) const {
    return text_ == other.text_;
}
bool MString::operator==(const char* text) const {
    return text_ == (text ? text : "");
}
bool MString::operator!=(const MString& other) const {
    return !(*this == other);
}
bool MString::operator!=(const char* text) const {
    return !(*this == text);
}

MString MString::operator+(const MString& other) const {
    MString sum(*this);
    return sum += other;
}
MString MString::operator+(const char* text) const {
    MString sum(*this);
    return sum += text;
}
MString MString::operator+(double value) const {
    MString sum(*this);
    return sum += value;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
MString operator+(const char* text, const MString& str) {
    MString sum(text);
    return sum += str;
}
OPENMAYA_NAMESPACE_CLOSE

const char* MString::asChar() const {
    return text_.c_str();
}
const char* MString::asChar(int& length) const {
    length = static_cast<int>(text_.size());
    return text_.c_str();
}
const char* MString::asUTF8() const {
    return text_.c_str();
}
const wchar_t* MString::asWChar() const {
    wide_ = wideFromUtf8(text_);
    return wide_.c_str();
}

unsigned int MString::length() const {
    return static_cast<unsigned int>(text_.size());
}
unsigned int MString::numChars() const {
    unsigned int count = 0;
    for (char c : text_) {
        if (!isContinuationByte(static_cast<unsigned char>(c))) ++count;
    }
    return count;
}
bool MString::isEmpty() const {
    return text_.empty();
}
void MString::clear() {
    text_.clear();
}

MStatus MString::set(const char* text) {
    text_ = text ? text : "";
    return MStatus::kSuccess;
}
MStatus MString::set(const char* text, int charCount) {
    if (!text || charCount < 0) {
        text_.clear();
        return text ? MStatus::kInvalidParameter : MStatus::kSuccess;
    }
    text_.assign(text, strnlen(text, static_cast<std::size_t>(charCount)));
    return MStatus::kSuccess;
}
MStatus MString::setUTF8(const char* text) {
    return set(text);
}
MStatus MString::setWChar(const wchar_t* text) {
    return setWChar(text, -1);
}
MStatus MString::setWChar(const wchar_t* text, int charCount) {
    text_ = text ? utf8FromWide(text, wideLength(text, charCount)) : std::string();
    return MStatus::kSuccess;
}
MStatus MString::set(double value) {
    text_ = shortestText(value);
    return MStatus::kSuccess;
}
MStatus MString::set(double value, int precision) {
    if (precision < 0) return MStatus::kInvalidParameter;
    text_ = printed("%.*f", precision, value);
    return MStatus::kSuccess;
}

int MString::index(char c) const {
    const std::size_t pos = text_.find(c);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}
int MString::rindex(char c) const {
    const std::size_t pos = text_.rfind(c);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

MStatus MString::split(char delimiter, MStringArray& output) const {
    output.clear();
    std::size_t start = 0;
    while (start <= text_.size()) {
        std::size_t end = text_.find(delimiter, start);
        if (end == std::string::npos) end = text_.size();
        if (end > start) output.append(MString(text_.substr(start, end - start).c_str()));
        start = end + 1;
    }
    return MStatus::kSuccess;
}

MString MString::substring(int start, int end) const {
    const int last = static_cast<int>(text_.size()) - 1;
    if (start < 0) start = 0;
    if (end > last) end = last;
    if (start > end) return MString();
    MString piece;
    piece.text_ =
        text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start + 1));
    return piece;
}

MString& MString::toUpperCase() {
    for (char& c : text_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return *this;
}
MString& MString::toLowerCase() {
    for (char& c : text_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return *this;
}

bool MString::isShort() const {
    long value = 0;
    return parsesAsLong(text_, value) && value >= SHRT_MIN && value <= SHRT_MAX;
}
bool MString::isInt() const {
    long value = 0;
    return parsesAsLong(text_, value) && value >= INT_MIN && value <= INT_MAX;
}
bool MString::isUnsigned() const {
    long value = 0;
    return parsesAsLong(text_, value) && text_[0] != '-' && value >= 0 &&
           static_cast<unsigned long>(value) <= UINT_MAX;
}
bool MString::isFloat() const {
    double value = 0.0;
    return parsesAsDouble(text_, value) && std::fabs(value) <= 3.4028234663852886e38;
}
bool MString::isDouble() const {
    double value = 0.0;
    return parsesAsDouble(text_, value);
}
short MString::asShort() const {
    return static_cast<short>(std::strtol(text_.c_str(), nullptr, 10));
}
int MString::asInt() const {
    return static_cast<int>(std::strtol(text_.c_str(), nullptr, 10));
}
unsigned int MString::asUnsigned() const {
    return static_cast<unsigned int>(std::strtoul(text_.c_str(), nullptr, 10));
}
float MString::asFloat() const {
    return std::strtof(text_.c_str(), nullptr);
}
double MString::asDouble() const {
    return std::strtod(text_.c_str(), nullptr);
}

MStatus MString::format(const MString& fmt, const MStringArray& args) {
    std::vector<const MString*> pointers;
    for (const MString& arg : args) pointers.push_back(&arg);
    std::string out;
    const bool ok =
        expandPlaceholders(fmt.text_, pointers.data(), static_cast<int>(pointers.size()), out);
    text_ = out;
    return ok ? MStatus::kSuccess : MStatus::kInvalidParameter;
}

MStatus MString::format(const MString& fmt, const MString& arg1, const MString& arg2,
                        const MString& arg3, const MString& arg4, const MString& arg5,
                        const MString& arg6, const MString& arg7, const MString& arg8,
                        const MString& arg9, const MString& arg10) {
    const MString* const args[] = {&arg1, &arg2, &arg3, &arg4, &arg5,
                                   &arg6, &arg7, &arg8, &arg9, &arg10};
    std::string out;
    const bool ok = expandPlaceholders(fmt.text_, args, 10, out);
    text_ = out;
    return ok ? MStatus::kSuccess : MStatus::kInvalidParameter;
}

MStatus MString::substitute(const MString& first, const MString& second) {
    if (first.text_.empty()) return MStatus::kInvalidParameter;
    std::string out;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text_.find(first.text_, start)) != std::string::npos;) {
        out.append(text_, start, pos - start).append(second.text_);
        start = pos + first.text_.size();
    }
    text_ = out.append(text_, start, std::string::npos);
    return MStatus::kSuccess;
}

MStatus MString::substituteFirst(const MString& first, const MString& second) {
    if (first.text_.empty()) return MStatus::kInvalidParameter;
    const std::size_t pos = text_.find(first.text_);
    if (pos != std::string::npos) text_.replace(pos, first.text_.size(), second.text_);
    return MStatus::kSuccess;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& out, const MString& str) {
    return out << str.text_;
}
OPENMAYA_NAMESPACE_CLOSE
