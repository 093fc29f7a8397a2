// Build-time tool: turns the resource files of one language into a C++ source that embeds them
// and exports the look-up of a resource library.
//
//   resembed <output.cpp> <TYPE>:<id>:<form>:<path> ...
//
// Forms:
//   lng    UTF-8 lines "id##text" -> UTF-16LE with byte-order mark, every line ended by CR LF, no
//          terminating null. Blank lines are skipped; any other line must carry a decimal id and
//          "##"; ids must be unique.
//   html   UTF-8 text -> UTF-16LE with byte-order mark.
//   string UTF-8 lines "id##text" -> one "STRING" resource per line, UTF-16LE without byte-order
//          mark; "\n" and "\t" become a line feed and a tab. The id of the argument is ignored.
//   bin    the file's bytes as they are.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Resource {
    std::string type;
    unsigned long id = 0;
    std::vector<unsigned char> bytes;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Decodes UTF-8 strictly; a file with a byte-order mark keeps it out of the text.
std::u32string decodeUtf8(const std::string& s, const std::string& path) {
    std::u32string out;
    size_t i = 0;
    if (s.compare(0, 3, "\xEF\xBB\xBF") == 0)
        i = 3;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            throw std::runtime_error(path + ": invalid UTF-8 at byte " + std::to_string(i));
        }
        if (i + static_cast<size_t>(extra) >= s.size())
            throw std::runtime_error(path + ": truncated UTF-8 at byte " + std::to_string(i));
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                throw std::runtime_error(path + ": invalid UTF-8 at byte " + std::to_string(i));
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw std::runtime_error(path + ": invalid code point at byte " + std::to_string(i));
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void appendUtf16(std::vector<unsigned char>& out, const std::u32string& text) {
    auto unit = [&out](char32_t u) {
        out.push_back(static_cast<unsigned char>(u & 0xFF));
        out.push_back(static_cast<unsigned char>((u >> 8) & 0xFF));
    };
    for (char32_t cp : text) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
}

std::vector<std::u32string> splitLines(const std::u32string& text) {
    std::vector<std::u32string> lines;
    std::u32string line;
    for (char32_t c : text) {
        if (c == U'\n') {
            if (!line.empty() && line.back() == U'\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Splits "id##text"; throws on a line without a decimal id and the marker.
std::pair<unsigned long, std::u32string> idLine(const std::u32string& line, const std::string& where) {
    const auto marker = line.find(U"##");
    if (marker == std::u32string::npos || marker == 0 || marker > 9)
        throw std::runtime_error(where + ": line without \"id##\"");
    unsigned long id = 0;
    for (size_t i = 0; i < marker; ++i) {
        if (line[i] < U'0' || line[i] > U'9')
            throw std::runtime_error(where + ": id is not a decimal number");
        id = id * 10 + (line[i] - U'0');
    }
    return {id, line.substr(marker + 2)};
}

std::vector<unsigned char> languageTable(const std::string& path) {
    const auto lines = splitLines(decodeUtf8(readFile(path), path));
    std::vector<unsigned char> out = {0xFF, 0xFE};
    std::set<unsigned long> ids;
    for (size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].empty())
            continue;
        const std::string where = path + ":" + std::to_string(n + 1);
        const auto [id, text] = idLine(lines[n], where);
        if (!ids.insert(id).second)
            throw std::runtime_error(where + ": id " + std::to_string(id) + " twice");
        if (text.find(U'\t') != std::u32string::npos)
            throw std::runtime_error(where + ": raw tab (write \\t)");
        appendUtf16(out, lines[n]);
        appendUtf16(out, U"\r\n");
    }
    return out;
}

std::u32string unescape(const std::u32string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\\' && i + 1 < text.size() && (text[i + 1] == U'n' || text[i + 1] == U't')) {
            out.push_back(text[i + 1] == U'n' ? U'\n' : U'\t');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::vector<Resource> stringTable(const std::string& path) {
    const auto lines = splitLines(decodeUtf8(readFile(path), path));
    std::vector<Resource> out;
    for (size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].empty())
            continue;
        const auto [id, text] = idLine(lines[n], path + ":" + std::to_string(n + 1));
        Resource r{"STRING", id, {}};
        appendUtf16(r.bytes, unescape(text));
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<unsigned char> html(const std::string& path) {
    std::vector<unsigned char> out = {0xFF, 0xFE};
    appendUtf16(out, decodeUtf8(readFile(path), path));
    return out;
}

void writeSource(const std::string& path, const std::vector<Resource>& resources) {
    std::ostringstream s;
    s << "// Generated by resembed; do not edit.\n#include <cstdint>\n#include <cstring>\n\nnamespace {\n";
    for (size_t i = 0; i < resources.size(); ++i) {
        const auto& bytes = resources[i].bytes;
        s << "alignas(4) const unsigned char r" << i << "[" << (bytes.empty() ? 1 : bytes.size()) << "] = {";
        for (size_t b = 0; b < bytes.size(); ++b) {
            if (b % 24 == 0)
                s << "\n";
            s << static_cast<unsigned>(bytes[b]) << ",";
        }
        s << "};\n";
    }
    s << "struct Entry {\n    const char* type;\n    unsigned int id;\n    const unsigned char* data;\n"
         "    unsigned int size;\n};\nconst Entry entries[] = {\n";
    for (size_t i = 0; i < resources.size(); ++i)
        s << "    {\"" << resources[i].type << "\", " << resources[i].id << "u, r" << i << ", "
          << resources[i].bytes.size() << "u},\n";
    if (resources.empty())
        s << "    {\"\", 0u, nullptr, 0u},\n";
    s << "};\n} // namespace\n\n"
         "extern \"C\" __attribute__((visibility(\"default\"))) int tsm_find_resource(const char* type, "
         "unsigned int id, const void** data, unsigned int* size)\n{\n"
         "    if (!type || !data || !size)\n        return 0;\n"
         "    for (const Entry& e : entries) {\n"
         "        if (e.data && e.id == id && std::strcmp(e.type, type) == 0) {\n"
         "            *data = e.data;\n            *size = e.size;\n            return 1;\n        }\n    }\n"
         "    *data = nullptr;\n    *size = 0;\n    return 0;\n}\n";
    const std::string text = s.str();
    // Leave an unchanged output untouched so nothing rebuilds without need.
    try {
        if (readFile(path) == text)
            return;
    } catch (const std::exception&) {
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc < 2)
            throw std::runtime_error("usage: resembed <output.cpp> <TYPE>:<id>:<form>:<path> ...");
        std::vector<Resource> resources;
        std::set<std::pair<std::string, unsigned long>> seen;
        auto add = [&](Resource r) {
            if (!seen.insert({r.type, r.id}).second)
                throw std::runtime_error(r.type + " " + std::to_string(r.id) + " given twice");
            resources.push_back(std::move(r));
        };
        for (int i = 2; i < argc; ++i) {
            const std::string arg = argv[i];
            const auto a = arg.find(':');
            const auto b = a == std::string::npos ? a : arg.find(':', a + 1);
            const auto c = b == std::string::npos ? b : arg.find(':', b + 1);
            if (c == std::string::npos)
                throw std::runtime_error("bad argument " + arg);
            const std::string type = arg.substr(0, a);
            const unsigned long id = std::stoul(arg.substr(a + 1, b - a - 1));
            const std::string form = arg.substr(b + 1, c - b - 1);
            const std::string path = arg.substr(c + 1);
            if (form == "lng") {
                add({type, id, languageTable(path)});
            } else if (form == "html") {
                add({type, id, html(path)});
            } else if (form == "string") {
                for (auto& r : stringTable(path))
                    add(std::move(r));
            } else if (form == "bin") {
                const std::string bytes = readFile(path);
                add({type, id, std::vector<unsigned char>(bytes.begin(), bytes.end())});
            } else {
                throw std::runtime_error("unknown form " + form);
            }
        }
        writeSource(argv[1], resources);
    } catch (const std::exception& e) {
        std::cerr << "resembed: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
