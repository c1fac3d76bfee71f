#include "ui/Unit7.h"

#include "widgets/FormLook.h"
#include "widgets/Version.h"

#include <QLabel>
#include <QShortcut>

namespace linotron {

namespace {

// The client area inside an outer size of 321 x 176 with a sizeable border and a title bar.
constexpr int kClientWidth = 313;
constexpr int kClientHeight = 149;

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;

// "email:" and the address that whoever builds the program sets at configure time.
QString ContactText() {
    return QStringLiteral("email:") + QString::fromUtf8(kContactAddress);
}

} // namespace

TForm7::TForm7(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("О программе"));
    // A sizeable border; the title bar has the system menu and the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(FormFont(11));
    resize(kClientWidth, kClientHeight);

    Label3 = MakeLabel(this, "Label3", ProgramTitle(), QRect(48, 8, 233, 25), FormFont(19),
                       QColor(), kLeft);
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Авторы проекта «Линотрон»"),
                       QRect(16, 56, 297, 33), FormFont(16, true), QColor(), kLeft);
    Label2 = MakeLabel(this, "Label2", ContactText(), QRect(16, 96, 297, 33), FormFont(16, true),
                       QColor(), kLeft);
    // Esc closes the window as it closes every dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void TForm7::ShowInFront() {
    ShowCentredInFront(*this);
}

} // namespace linotron
