#pragma once

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>

namespace cx {

// Colour of pixel line i of a gradient bar whose filled length is L: the
// gradient always runs through the whole range from `start` toward `end` over
// L + 1 lines. Components wrap modulo 256 as the bar computes them.
QRgb GradientLineColor(QRgb start, QRgb end, int i, int length);

// Filled length of the bar: Position scaled to the full extent (width or
// height, frame included); -1 when MaxValue is 0.
int GradientFilledLength(int position, int extent, int maxValue);

// The printed percentage, taken from the painted length: "50%".
QString GradientPercentText(int length, int extent);

// Whether a bevel of `width` rings fits a bar of `size`.
bool BevelWidthFits(int width, QSize size);

// One-pixel edge on the four sides of `r` (right and bottom exclusive): top and
// left in `topLeft`, then bottom and right in `bottomRight`, which therefore
// owns the top-right and bottom-left corners.
void DrawEdgeRing(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight);

// A progress bar that fills its painted length with a gradient from
// StartColor to EndColor inside a bevel over BackColor, optionally printing the
// percentage. Also used, two pixels high, as an etched separator line.
// The percentage text is drawn in the palette's WindowText colour (white by
// default); bevels use the palette's Dark (shadow) and Light (highlight).
class TGradProgress : public QWidget {
    Q_OBJECT
public:
    enum TStyle { gsVertical, gsHorizontal };
    Q_ENUM(TStyle)
    enum TBevelStyleExt { bsLowered, bsRaised, bsNone };
    Q_ENUM(TBevelStyleExt)

    Q_PROPERTY(TStyle Style READ style WRITE setStyle)
    Q_PROPERTY(TBevelStyleExt BevelStyle READ bevelStyle WRITE setBevelStyle)
    Q_PROPERTY(int BevelWidth READ bevelWidth WRITE setBevelWidth)
    Q_PROPERTY(QColor StartColor READ startColor WRITE setStartColor)
    Q_PROPERTY(QColor EndColor READ endColor WRITE setEndColor)
    Q_PROPERTY(int Position READ position WRITE setPosition)
    Q_PROPERTY(int MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int Step READ step WRITE setStep)
    Q_PROPERTY(bool ShowPercent READ showPercent WRITE setShowPercent)
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)

    explicit TGradProgress(QWidget *parent = nullptr);

    TStyle style() const { return style_; }
    void setStyle(TStyle value);
    TBevelStyleExt bevelStyle() const { return bevelStyle_; }
    void setBevelStyle(TBevelStyleExt value);
    int bevelWidth() const { return bevelWidth_; }
    // Refused (the old width stays) unless 1..10 and two bevels fit inside
    // the bar with 4 pixels to spare; the bar repaints either way.
    void setBevelWidth(int value);
    QColor startColor() const { return startColor_; }
    void setStartColor(const QColor &value);
    QColor endColor() const { return endColor_; }
    void setEndColor(const QColor &value);
    int position() const { return position_; }
    // Negative values are ignored; larger ones are clamped to MaxValue. The
    // bar paints at once.
    void setPosition(int value);
    int maxValue() const { return maxValue_; }
    void setMaxValue(int value);
    int step() const { return step_; }
    void setStep(int value) { step_ = value; }
    bool showPercent() const { return showPercent_; }
    void setShowPercent(bool value);
    QColor backColor() const;
    void setBackColor(const QColor &value);

    // The inner rectangle the bar fills (inside the bevel).
    QRect innerRect() const;

public slots:
    void Stepit() { setPosition(position_ + step_); }

signals:
    void mouseDown(QMouseEvent *event);
    void mouseMove(QMouseEvent *event);
    void mouseUp(QMouseEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override { emit mouseDown(event); }
    void mouseMoveEvent(QMouseEvent *event) override { emit mouseMove(event); }
    void mouseReleaseEvent(QMouseEvent *event) override { emit mouseUp(event); }

private:
    void repaintNow();
    void drawVerticalText(QPainter &painter, const QString &text);

    TStyle style_ = gsHorizontal;
    TBevelStyleExt bevelStyle_ = bsLowered;
    int bevelWidth_ = 1;
    QColor startColor_{0, 0, 255};
    QColor endColor_{255, 0, 0};
    int position_ = 0;
    int maxValue_ = 100;
    int step_ = 1;
    bool showPercent_ = true;
    QColor backColor_; // invalid: the palette's button face
    QImage bitmap_;
    QStringList scalableFaces_; // sorted; only the turned text needs it
};

} // namespace cx
