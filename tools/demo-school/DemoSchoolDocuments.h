#pragma once

#include <string>
#include <vector>

// The documents the demo school serves, written by the school itself as real files of their kind,
// each with its title and a paragraph or two, so that what a person opens has something in it.
namespace DemoSchool {

// A one-page PDF: `title` in large print, then each of `paragraphs` on a line of its own, and
// `title` as the document's title too. Each paragraph should fit a line of A4 (some 40 Chinese
// characters); characters past the Basic Multilingual Plane show as U+FFFD.
std::string pdfDocument(const std::string& title, const std::vector<std::string>& paragraphs);

// A Word document (.docx): `title` in bold, then `paragraphs`, in the three parts Word needs,
// zipped without compression.
std::string wordDocument(const std::string& title, const std::vector<std::string>& paragraphs);

}  // namespace DemoSchool
