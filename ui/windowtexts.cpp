#include "ui/windowtexts.h"

namespace ui {

const QStringList& InfoLines() {
    static const QStringList lines{
        "This software is provided by Quorvale, Inc. as is, without warranty of any kind,",
        "for your own personal use only.",
        "It may not be sold, or put on a CD-ROM or a web site, without the written",
        "permission of Quorvale, Inc.  You are welcome to link to www.quorvale.example.",
        "Copies of the printed Brellocs may not be sold or given away, but anything",
        "you make from them may be sold or given away once you have decorated it.",
        "Copyright 2001 Quorvale, Inc.  All rights reserved.",
        "",
        "To use this software:",
        "1. Printer Setup -- select the printer, paper size, # of copies and orientation.",
        "2. Brelloc Size -- use the up/down arrows at the end ot the Width and Opening to ",
        "set the size you want the Brelloc to print.  The number of Brelloc's that will fit on "
        "the ",
        "sheet will be shown just below.",
        "3. Select the \"Kind of Brelloc\".",
        "4. Select Print Color - default is Black.  ",
        "5. Print -- click print when ready to print the sheet of Brelloc's.  ",
        "",
        "Thank you for using Quorvale Brelloc Printing.",
        "Visit www.quorvale.example to see our other products.",
        "When you use Brellocs in a class or a demonstration, please give each student",
        "or person shown the name Quorvale, Inc. and the address www.quorvale.example.",
    };
    return lines;
}

const QStringList& NoticeLines() {
    static const QStringList lines{
        "Visit www.quorvale.example",
        "",
        "",
        "",
        "Quorvale Ware development is paid for by your",
        "orders of Quorvale products, Thank you.",
        "",
        "",
        "Wait for Printing to complete, before pressing Continue.",
        "",
    };
    return lines;
}

const QStringList& KindItems() {
    static const QStringList items{"Rectangle", "Rounded Corners", "Oval/Circle"};
    return items;
}

const StatusPanel (&StatusPanels())[3] {
    static const StatusPanel panels[3]{
        {350, "(c) 2001 Quorvale, Inc.  www.quorvale.example"},
        {130, "Version 1.0a"},
        {50, "06-09-2001"},
    };
    return panels;
}

} // namespace ui
