#pragma once

#include <QLabel>

namespace linotron {

// The status bar's text: whatever its length, it never widens the window. A text that fits is
// shown as it is; a longer one is shortened at its end with "…", and then the whole text is
// the tooltip. `text()` and screen readers always give the whole text.
class TStatusText : public QLabel {
    Q_OBJECT

public:
    explicit TStatusText(QWidget* parent);

    void SetWholeText(const QString& text);
    // What the label shows: the whole text, or its shortened form.
    QString ShownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Fits() const;
    void UpdateToolTip();
};

} // namespace linotron
