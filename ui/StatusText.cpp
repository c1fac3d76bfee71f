#include "ui/StatusText.h"

#include <QPainter>

namespace linotron {

TStatusText::TStatusText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void TStatusText::SetWholeText(const QString& text) {
    setText(text);
    UpdateToolTip();
}

bool TStatusText::Fits() const {
    return fontMetrics().horizontalAdvance(text()) <= contentsRect().width();
}

QString TStatusText::ShownText() const {
    return Fits() ? text()
                  : fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize TStatusText::sizeHint() const {
    // As wide as the status bar gives it, never wider: its height is the text's.
    return {0, QLabel::sizeHint().height()};
}

QSize TStatusText::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void TStatusText::paintEvent(QPaintEvent* event) {
    if (Fits()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()), ShownText());
}

void TStatusText::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    UpdateToolTip();
}

void TStatusText::UpdateToolTip() {
    setToolTip(Fits() ? QString() : text());
}

} // namespace linotron
