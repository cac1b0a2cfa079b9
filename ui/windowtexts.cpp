/*
 * Serves fixed interface texts as constant lists, each built on its function's first call and then
 * shared by reference.
 */
#include "ui/windowtexts.h"

namespace ui {

const QStringList& NoticeLines() {
    // Static, so the returned reference outlives the call.
    static const QStringList lines{
        "Visit our web site",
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
    // Order matters: index 0 is Rectangle, 2 Oval/Circle.
    static const QStringList items{"Rectangle", "Rounded Corners", "Oval/Circle"};
    return items;
}

} // namespace ui
