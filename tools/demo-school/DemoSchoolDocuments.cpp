/*
 * Builds a PDF and a .docx as byte strings, without a PDF or zip library. pdfDocument() turns text
 * into UTF-16 codes, writes them into a content stream and a matching text map, then numbers the
 * objects and records where each begins for the cross-reference table. wordDocument() escapes the
 * text into XML and hands three parts to storedZip(), which adds checksums and a directory. Both
 * formats locate their pieces by byte offset, so an offset is read from the growing string's size
 * just before the piece is appended.
 */
#include "demo-school/DemoSchoolDocuments.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string_view>
#include <utility>

namespace {

// The UTF-16 units of `text`, one for each character.
std::vector<uint16_t> utf16Units(std::string_view text) {
    // Expects UTF-8. The lead byte gives the length and the first bits, and each following byte
    // adds six more: E4 B8 AD goes 4, 138, 4E2D in hexadecimal.
    std::vector<uint16_t> units;
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        uint32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        // A surrogate pair would be two codes for one character, which a map giving each code its
        // own single character can't express, so one U+FFFD stands in.
        units.push_back(code > 0xFFFF ? uint16_t{0xFFFD} : static_cast<uint16_t>(code));
        i += length;
    }
    return units;
}

std::string hex4(uint16_t unit) {
    char text[5];
    std::snprintf(text, sizeof text, "%04X", unit);
    return text;
}

// `text` as a hexadecimal string of two-byte codes: the character codes of an Identity-H font.
std::string pdfCodes(const std::string& text) {
    // Four digits per unit with nothing between them: "A中" becomes <00414E2D>.
    std::string codes = "<";
    for (uint16_t unit : utf16Units(text)) codes += hex4(unit);
    return codes + ">";
}

// The map a reader turns the font's codes back into text with: each code is its own character.
std::string toUnicodeMap(const std::set<uint16_t>& used) {
    std::string map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A block holds at most 100 mappings.
    std::vector<uint16_t> units(used.begin(), used.end());
    // 250 characters make blocks of 100, 100 and 50, and each block states its own count first.
    for (size_t start = 0; start < units.size(); start += 100) {
        size_t end = std::min(units.size(), start + 100);
        map += std::to_string(end - start) + " beginbfchar\n";
        for (size_t i = start; i < end; ++i) map += "<" + hex4(units[i]) + "> <" + hex4(units[i]) + ">\n";
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// Length counts only `bytes`; the line breaks after "stream" and before "endstream" are outside
// it.
std::string pdfStream(const std::string& bytes) {
    return "<< /Length " + std::to_string(bytes.size()) + " >>\nstream\n" + bytes + "\nendstream";
}

std::string xmlEscaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// The CRC-32 that zip uses, one bit at a time: the subtraction gives a mask of all ones when the
// low bit is set and zero otherwise, so the polynomial is applied without a branch. "123456789"
// gives CBF43926.
uint32_t crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Lowest byte first: 0x04034b50 in 4 bytes comes out as 50 4B 03 04. Bits beyond the last byte
// written are dropped.
void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A zip of `files` (name, contents), stored as they are, dated 1980-01-01.
std::string storedZip(const std::vector<std::pair<std::string, std::string>>& files) {
    // Year 0 of the format's 1980, month 1, day 1.
    constexpr uint32_t kDate = (1 << 5) | 1;
    std::string zip;
    std::string directory;
    for (const auto& file : files) {
        const std::string& name = file.first;
        const std::string& contents = file.second;
        auto offset = static_cast<uint32_t>(zip.size());
        auto size = static_cast<uint32_t>(contents.size());
        uint32_t crc = crc32(contents);
        // The run of fields that a file's local header and its directory entry share, in the order
        // both need. A stored file has equal packed and unpacked sizes, hence the size twice.
        auto common = [&](std::string& out) {
            putLittleEndian(out, 20, 2);  // version needed: stored files
            putLittleEndian(out, 0, 2);   // flags
            putLittleEndian(out, 0, 2);   // stored
            putLittleEndian(out, 0, 2);   // time
            putLittleEndian(out, kDate, 2);
            putLittleEndian(out, crc, 4);
            putLittleEndian(out, size, 4);
            putLittleEndian(out, size, 4);
            putLittleEndian(out, static_cast<uint32_t>(name.size()), 2);
            putLittleEndian(out, 0, 2);  // extra field
        };
        putLittleEndian(zip, 0x04034b50, 4);
        common(zip);
        zip += name + contents;
        putLittleEndian(directory, 0x02014b50, 4);
        putLittleEndian(directory, 20, 2);  // made by
        common(directory);
        putLittleEndian(directory, 0, 2);  // comment
        putLittleEndian(directory, 0, 2);  // disk
        putLittleEndian(directory, 0, 2);  // internal attributes
        putLittleEndian(directory, 0, 4);  // external attributes
        putLittleEndian(directory, offset, 4);
        directory += name;
    }
    auto directoryOffset = static_cast<uint32_t>(zip.size());
    zip += directory;
    putLittleEndian(zip, 0x06054b50, 4);
    putLittleEndian(zip, 0, 4);  // disks
    putLittleEndian(zip, static_cast<uint32_t>(files.size()), 2);
    putLittleEndian(zip, static_cast<uint32_t>(files.size()), 2);
    putLittleEndian(zip, static_cast<uint32_t>(directory.size()), 4);
    putLittleEndian(zip, directoryOffset, 4);
    putLittleEndian(zip, 0, 2);  // comment
    return zip;
}

const char* const kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

}  // namespace

namespace DemoSchool {

std::string pdfDocument(const std::string& title, const std::vector<std::string>& paragraphs) {
    std::set<uint16_t> used;
    for (uint16_t unit : utf16Units(title)) used.insert(unit);
    // Td moves are relative to the start of the previous line: the title sits at 770, the first
    // paragraph at 770 - 16 - 24 = 730, the second at 706. Nothing wraps or starts a second page.
    std::string content = "BT\n/F1 20 Tf\n56 770 Td\n" + pdfCodes(title) + " Tj\n/F1 12 Tf\n0 -16 Td\n";
    for (const std::string& paragraph : paragraphs) {
        for (uint16_t unit : utf16Units(paragraph)) used.insert(unit);
        content += "0 -24 Td\n" + pdfCodes(paragraph) + " Tj\n";
    }
    content += "ET";

    const std::string font = "/KavoSong";
    // FEFF marks the title as big-endian UTF-16, the form a PDF text string outside the page
    // content can hold Chinese in.
    std::string titleUtf16 = "<FEFF";
    for (uint16_t unit : utf16Units(title)) titleUtf16 += hex4(unit);
    titleUtf16 += ">";
    // An object's number is its place here plus one, and references such as "5 0 R" are written
    // out by hand, so moving or inserting one means renumbering them. The document information
    // must stay last, since the trailer takes the count, 9, as its number. No font file is
    // embedded, so the reader substitutes one of its own.
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type0 /BaseFont " + font +
            " /Encoding /Identity-H /DescendantFonts [6 0 R] /ToUnicode 7 0 R >>",
        pdfStream(content),
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + font +
            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor 8 0 R"
            " /DW 1000 >>",
        pdfStream(toUnicodeMap(used)),
        "<< /Type /FontDescriptor /FontName " + font +
            " /Flags 4 /FontBBox [0 -120 1000 880] /ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 700"
            " /StemV 80 >>",
        "<< /Title " + titleUtf16 + " /Producer (kavo demo school) >>",
    };
    // The bytes above 127 in the second line mark the file as binary for programs that might
    // otherwise treat it as text.
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    size_t table = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        // An entry must be exactly 20 bytes, including the space before the line break; the 21st
        // here is the closing zero. The first object, at byte 15, reads "0000000015 00000 n".
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info " +
           std::to_string(objects.size()) + " 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    return pdf;
}

std::string wordDocument(const std::string& title, const std::vector<std::string>& paragraphs) {
    // w:sz counts half points, so 36 is an 18-point title.
    std::string body = "<w:p><w:r><w:rPr><w:b/><w:sz w:val=\"36\"/></w:rPr><w:t>" + xmlEscaped(title) +
                       "</w:t></w:r></w:p>";
    for (const std::string& paragraph : paragraphs)
        body += "<w:p><w:r><w:t>" + xmlEscaped(paragraph) + "</w:t></w:r></w:p>";
    // The reader goes from _rels/.rels to the document part, whose type is given in
    // [Content_Types].xml, so the name word/document.xml has to match in all three places.
    return storedZip({
        {"[Content_Types].xml",
         std::string(kXmlDeclaration) +
             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/word/document.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
             "</Types>"},
        {"_rels/.rels",
         std::string(kXmlDeclaration) +
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
             "Target=\"word/document.xml\"/></Relationships>"},
        {"word/document.xml",
         std::string(kXmlDeclaration) +
             "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
             body + "</w:body></w:document>"},
    });
}

}  // namespace DemoSchool
