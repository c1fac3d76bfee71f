#pragma once

#include <QWidget>

class QLabel;

namespace linotron {

// The About window: the program's name and version, its authors and their address.
class TForm7 : public QWidget {
    Q_OBJECT

public:
    explicit TForm7(QWidget* parent = nullptr);

    // Shows the window without making it modal, or brings it to the front when it is
    // already visible.
    void ShowInFront();

private:
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
};

} // namespace linotron
