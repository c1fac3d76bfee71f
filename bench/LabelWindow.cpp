// A second start-up reference: the bare window with one line of text in it. What it costs
// over the bare window is the price of showing any text at all (the font configuration read,
// the font database filled, the first glyphs rasterised), which the program cannot avoid.
#include <QApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Падение напряжения"));
    window.resize(733, 244);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    return QApplication::exec();
}
