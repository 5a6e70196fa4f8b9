/*
 * Composes the panel offscreen on each paint and copies it to the screen in one draw. The bitmap
 * is filled with Color, then optionally the parent's image, then the picture (at natural size,
 * stretched or tiled), then the caption. Setters store their value and repaint. Changing the
 * picture or AutoSize also runs sizeToPicture, which resizes the panel to the picture but leaves
 * alone any extent that Align assigns.
 */
#include "widgets/imagepanel.h"

#include "widgets/parentimage.h"

#include <QPainter>

namespace cx {

// Rows and columns run while the start is below client extent plus tile extent. For example,
// client width 100 and picture width 40 give x = 0, 40, 80 and 120.
std::vector<QPoint> TilePositions(QSize client, QSize picture)
{
    std::vector<QPoint> positions;
    const int pw = picture.width(), ph = picture.height();
    // A zero or negative tile extent would never advance the loops.
    if (pw <= 0 || ph <= 0)
        return positions;
    for (int y = 0; y < client.height() + ph; y += ph)
        for (int x = 0; x < client.width() + pw; x += pw)
            positions.emplace_back(x, y);
    return positions;
}

bool CaptionShows(const QString &caption)
{
    // Returns on the first character that is neither white space nor a control character, so an
    // empty caption yields false.
    for (const QChar c : caption)
        if (!c.isSpace() && c.category() != QChar::Other_Control)
            return true;
    return false;
}

TImagePanel::TImagePanel(QWidget *parent) : TClickPanel(parent)
{
    // The paint covers everything: erasing first would only flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImagePanel::sizeToPicture()
{
    // With AutoSize off or no picture, the current size stays.
    if (!autoSize_ || picture_.isNull())
        return;
    QSize s = size();
    // Top and bottom alignment keep the width, left and right keep the height, and client keeps
    // both. For example, a 64×32 picture under alTop keeps the width and sets the height to 32;
    // under alNone both become 64×32.
    if (align_ != alTop && align_ != alBottom && align_ != alClient)
        s.setWidth(picture_.width());
    if (align_ != alLeft && align_ != alRight && align_ != alClient)
        s.setHeight(picture_.height());
    resize(s);
}

void TImagePanel::setPicture(const QImage &value)
{
    picture_ = value;
    sizeToPicture();
    repaint();
}

void TImagePanel::setDrawStyle(TImageDrawStyle value)
{
    drawStyle_ = value;
    repaint();
}

void TImagePanel::setAutoSize(bool value)
{
    autoSize_ = value;
    sizeToPicture();
}

void TImagePanel::setTransparent(bool value)
{
    transparent_ = value;
    repaint();
}

void TImagePanel::setCaption(const QString &value)
{
    if (value == caption_)
        return;
    caption_ = value;
    repaint();
}

void TImagePanel::setAlignment(TAlignment value)
{
    if (value == alignment_)
        return;
    alignment_ = value;
    repaint();
}

void TImagePanel::setColor(const QColor &value)
{
    if (color_ == value)
        return;
    color_ = value;
    update();
}

void TImagePanel::paintEvent(QPaintEvent *)
{
    // The bitmap matches the widget size on every paint, so resizes need no extra bookkeeping.
    QImage bitmap(size(), QImage::Format_RGB32);
    // Where a picture drawn at its natural size does not reach, Color shows.
    bitmap.fill(color());
    QPainter p(&bitmap);
    // The parent image goes over the fill and under the picture.
    if (transparent_)
        DrawParentImage(*this, p);
    if (!picture_.isNull() && !picture_.size().isEmpty()) {
        switch (drawStyle_) {
        case dsNormal:
            p.drawImage(0, 0, picture_);
            break;
        case dsStretch:
            p.drawImage(rect(), picture_);
            break;
        case dsTile:
            for (const QPoint &at : TilePositions(size(), picture_.size()))
                p.drawImage(at, picture_);
            break;
        }
    }
    if (CaptionShows(caption_)) {
        // taCenter and any other value centre the text.
        Qt::Alignment h = Qt::AlignHCenter;
        if (alignment_ == taLeftJustify)
            h = Qt::AlignLeft;
        else if (alignment_ == taRightJustify)
            h = Qt::AlignRight;
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), int(h) | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
    }
    // The painter must release the bitmap before it is copied to the widget.
    p.end();
    QPainter(this).drawImage(0, 0, bitmap);
}

void TImagePanel::resizeEvent(QResizeEvent *)
{
    // Listeners hear of the new size before the panel redraws at it.
    emit resized();
    repaint();
}

} // namespace cx
