// Printing a sheet and choosing the print colour (to be written).
#include "ui/taghangers1.h"

void TForm1::PrintButtonClick() {}
void TForm1::PrintRectangleTags() {}
void TForm1::PrintRoundedTags() {}
void TForm1::PrintOvalTags() {}
void TForm1::SelectPrintColorButtonClick() {}
