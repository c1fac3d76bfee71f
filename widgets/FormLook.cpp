#include "widgets/FormLook.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QProxyStyle>
#include <QScreen>
#include <QWidget>

namespace linotron {

namespace {

// Where "MS Sans Serif" is missing, the nearest in width first: a font with Arial's metrics
// keeps the texts inside their fixed-size labels; DejaVu Sans (wider) comes last.
void RegisterSubstitutes() {
    static const bool registered = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Microsoft Sans Serif"),
                                    QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)registered;
}

} // namespace

QFont FormFont(int pixelSize, bool bold) {
    RegisterSubstitutes();
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
#if defined(Q_OS_WIN)
    // Windows hints TrueType text fully by default, rounding every letter's width up or down
    // to whole pixels, which makes a substitute's text up to a few pixels wider than its
    // design and spills it out of the fixed-size labels. Hinted only vertically, the text
    // keeps its design widths, as on Linux. (The bitmap "MS Sans Serif" is drawn as it is.)
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return font;
}

void RegisterBundledFonts() {
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& name : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(name));
}

QFont ResultFont(int pixelSize, bool bold) {
    QFont font = FormFont(pixelSize, bold);
    // PT Sans Narrow (Debian's fonts-paratype) is drawn for Cyrillic and keeps every result
    // inside its label; the others are a pixel or two too wide for the scientific form.
    font.setFamilies({QStringLiteral("PT Sans Narrow"), QStringLiteral("Arial Narrow"),
                      QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("MS Sans Serif")});
    return font;
}

namespace {

// The platform's style with one icon of its own. The menu bar makes its overflow button at once,
// and the style's icon for it is looked up in the icon theme, which loads every image-format
// plug-in (and libjpeg with them) into a program that shows no image: about half a MiB at each
// start. The style's own pixmap of the same arrow needs none of them.
class TFormStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton)
            return QIcon(baseStyle()->standardPixmap(which, option, widget));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

void UseFormStyle() {
    // The style chosen at start (the platform's, or the one given with -style), wrapped once.
    if (dynamic_cast<TFormStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new TFormStyle(QApplication::style()->name()));
}

namespace {

// Colours the text of a label.
void SetTextColour(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

} // namespace

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                  const QFont& font, const QColor& colour, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment);
    if (colour.isValid())
        SetTextColour(*label, colour);
    return label;
}

void CentreOnScreen(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void ShowCentredInFront(QWidget& window) {
    if (!window.isVisible()) {
        CentreOnScreen(window);
        window.show();
        CentreOnScreen(window); // again, now that the platform knows the window's frame
    }
    window.raise();
    window.activateWindow();
}

} // namespace linotron
