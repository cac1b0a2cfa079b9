// The window (to be written).
#include "ui/taghangers1.h"

TForm1* Form1 = nullptr;
QStringList* KindNames = nullptr;
sheet::Box HoleBox;

TForm1::TForm1(QWidget* parent) : QWidget(parent) { Form1 = this; }
TForm1::~TForm1() = default;
