// Build-time tool: writes the sample program database from its UTF-8 source text.
//
//   bibconvert <source.txt> <target.bib>
//
// The source is UTF-8 text in the library-file grammar. Lines whose first character is ';' are
// notes of the source and blank lines carry nothing; neither is written. Every other line is
// written with its trailing white space removed, ended by a line feed, as UTF-16LE after the
// byte-order mark FF FE. The source is refused when it is not valid UTF-8, holds a line before the
// first section line, or holds a marker line of the file format (those would switch the reader
// into scrambled or encoded modes). The target is replaced as a whole: written beside it first,
// then renamed over it.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <tools/utf8text.h>

namespace {

using tools::appendUtf16;
using tools::decodeUtf8;
using tools::readFile;

bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\f' || c == U'\v';
}

bool isMarkerLine(const std::u32string& line)
{
    for (const char32_t* marker :
         {U"[CreateMorvaneBib]", U"[GetMorvaneBib]", U"[decode-wp-data]", U"[encode-wp-data]"})
        if (line == marker)
            return true;
    return false;
}

// The bytes of the target file.
std::string convert(const std::string& source, const std::string& path)
{
    const std::u32string text = decodeUtf8(source, path);
    std::string out = "\xFF\xFE";
    bool inSection = false;
    size_t lineNo = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos)
            end = text.size();
        std::u32string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        while (!line.empty() && isBlank(line.back()))
            line.pop_back();
        if (line.empty() || line.front() == U';')
            continue;
        const std::string where = path + ":" + std::to_string(lineNo);
        if (isMarkerLine(line))
            throw std::runtime_error(where + ": marker line");
        if (line.front() == U'[')
            inSection = true;
        else if (!inSection)
            throw std::runtime_error(where + ": line before the first section");
        appendUtf16(out, line);
        appendUtf16(out, U"\n");
    }
    if (!inSection)
        throw std::runtime_error(path + ": no section");
    return out;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + temp);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        throw std::runtime_error("cannot replace " + path);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: bibconvert <source.txt> <target.bib>\n";
        return 2;
    }
    try {
        writeFile(argv[2], convert(readFile(argv[1]), argv[1]));
    } catch (const std::exception& e) {
        std::cerr << "bibconvert: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
