#pragma once
#include <cstdint>

// The top of the first page of a printed list, and the two-column page of the code book.
namespace MODULE1 {

// On the page printer: the letterhead picture at the top-left corner, page width / 3.5
// wide with its shape kept, and under it the list title (M1.PrintPurpose) in Arial 18
// bold italic; then the list font (M1.PrintFontName, Size, Bold) and one empty line, so
// that the body starts on the second line below the title.
void Print_Membrete();

// One page body of the code book in Courier New 9 bold, from its line file (file number
// 15, 61-character records, M1.PrintColLineCount of them): page M1.PrintColLeftPage of
// M1.PrintColLines lines in the left column and page M1.PrintColRightPage from print
// column `tab`; lines past the end of the file are blank.
void Print_Columns(int16_t tab);

}  // namespace MODULE1
