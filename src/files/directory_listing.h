// The directory listing that R and W print: the working directory as this system names it;
// the matching names four to a line in fields of 18 columns ("NAME    .EXT" and "<DIR> " or
// six blanks); the free space as "123456 Bytes free". PointAndPick reads names off it.
#pragma once
#include <string>

namespace q2 {

struct Program;

// Prints the listing of the names that match `pattern` (a directory part, then * and ? as in
// DOS; empty: everything). When nothing matches, or the directory cannot be read, only the
// first line is printed and the failure (53 when nothing matches) goes through the error
// trap, as any failing step does. Returns 0 or the error number.
int PrintListing(Program& p, const std::string& pattern);

// The 18-column field of one name: its name part padded to 8, then the point and the
// extension padded to 4 (4 blanks without an extension), then "<DIR> " or 6 blanks.
std::string ListingField(const std::string& shownName, bool directory);

}  // namespace q2
