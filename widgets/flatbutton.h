#pragma once

#include <QColor>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace cx {

// The flat push button of the windows: a glyph of 1 to 4 cells and a caption
// laid out like a tool button, a hot state (pointer over it or keyboard
// focus) with its own caption font and the glyph lifted by a pixel, and a
// pressed state that shifts glyph and caption by a pixel. Grouped buttons
// latch exclusively. Composed offscreen and copied in one operation.
// Caption colour: the palette's WindowText; embossed forms use the palette's
// Button (face), Light (highlight) and Dark (shadow).
class TFlatButton : public QWidget {
    Q_OBJECT
public:
    enum TTransparentMode { tmAlways, tmNotFocused, tmNone };
    Q_ENUM(TTransparentMode)
    enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    Q_ENUM(TButtonLayout)
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)
    enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
    Q_ENUM(TButtonState)

    Q_PROPERTY(TTransparentMode Transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(bool TransBorder READ transBorder WRITE setTransBorder)
    Q_PROPERTY(bool HasFocusFrame READ hasFocusFrame WRITE setHasFocusFrame)
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)
    Q_PROPERTY(bool AllowAllUp READ allowAllUp WRITE setAllowAllUp)
    Q_PROPERTY(QColor ColorFocused READ colorFocused WRITE setColorFocused)
    Q_PROPERTY(QColor ColorDown READ colorDown WRITE setColorDown)
    Q_PROPERTY(QColor ColorBorder READ colorBorder WRITE setColorBorder)
    Q_PROPERTY(QColor ColorShadow READ colorShadow WRITE setColorShadow)
    Q_PROPERTY(QColor ColorFlat READ colorFlat WRITE setColorFlat)
    Q_PROPERTY(int GroupIndex READ groupIndex WRITE setGroupIndex)
    Q_PROPERTY(bool Down READ isDown WRITE setDown)
    Q_PROPERTY(bool FoisChange READ foisChange WRITE setFoisChange)
    Q_PROPERTY(QColor FoisColor READ foisColor WRITE setFoisColor)
    Q_PROPERTY(TFontStyles FoisStyle READ foisStyle WRITE setFoisStyle)
    Q_PROPERTY(QImage Glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(int NumGlyphs READ numGlyphs WRITE setNumGlyphs)
    Q_PROPERTY(TButtonLayout Layout READ layout WRITE setLayout)
    Q_PROPERTY(int Margin READ margin WRITE setMargin)
    Q_PROPERTY(int Spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(int ModalResult READ modalResult WRITE setModalResult)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QMenu *PopupMenu READ popupMenu WRITE setPopupMenu)
    Q_PROPERTY(QString Version READ version WRITE setVersion)

    explicit TFlatButton(QWidget *parent = nullptr);

    TTransparentMode transparent() const { return transparent_; }
    void setTransparent(TTransparentMode value);
    bool transBorder() const { return transBorder_; }
    void setTransBorder(bool value);
    bool hasFocusFrame() const { return hasFocusFrame_; }
    void setHasFocusFrame(bool value);
    bool isDefault() const { return default_; }
    void setDefault(bool value);
    bool allowAllUp() const { return allowAllUp_; }
    void setAllowAllUp(bool value);
    QColor colorFocused() const { return colorFocused_; }
    void setColorFocused(const QColor &value);
    QColor colorDown() const { return colorDown_; }
    void setColorDown(const QColor &value);
    QColor colorBorder() const { return colorBorder_; }
    void setColorBorder(const QColor &value);
    QColor colorShadow() const { return colorShadow_; }
    void setColorShadow(const QColor &value);
    QColor colorFlat() const { return colorFlat_; }
    void setColorFlat(const QColor &value);
    int groupIndex() const { return groupIndex_; }
    void setGroupIndex(int value);
    bool isDown() const { return down_; }
    // Always false without a group; a latched button of a group that does
    // not allow all up stays down. Latching releases the group's others.
    void setDown(bool value);
    bool foisChange() const { return foisChange_; }
    void setFoisChange(bool value);
    QColor foisColor() const { return foisColor_; }
    void setFoisColor(const QColor &value);
    TFontStyles foisStyle() const { return foisStyle_; }
    void setFoisStyle(TFontStyles value);
    QImage glyph() const { return glyph_; }
    // A glyph whose width is a multiple of its height sets NumGlyphs to the
    // quotient (1 beyond 4); any other leaves NumGlyphs as it is.
    void setGlyph(const QImage &value);
    int numGlyphs() const { return numGlyphs_; }
    void setNumGlyphs(int value);
    TButtonLayout layout() const { return layout_; }
    void setLayout(TButtonLayout value);
    int margin() const { return margin_; }
    // Values below -1 are refused.
    void setMargin(int value);
    int spacing() const { return spacing_; }
    void setSpacing(int value);
    int modalResult() const { return modalResult_; }
    void setModalResult(int value) { modalResult_ = value; }
    QString caption() const { return caption_; }
    void setCaption(const QString &value);
    QMenu *popupMenu() const { return popupMenu_; }
    void setPopupMenu(QMenu *value) { popupMenu_ = value; }
    QString version() const;
    void setVersion(const QString &) {}

    TButtonState state() const { return state_; }
    bool isHot() const { return hot_; }

    // The click: the window's modal result, the popup menu at the bottom-left
    // corner, then `clicked`.
    void click();

signals:
    void clicked();
    void doubleClicked();
    void mouseDown(QMouseEvent *event);
    void mouseMove(QMouseEvent *event);
    void mouseUp(QMouseEvent *event);
    // While connected, entering or leaving the button does nothing else.
    void mouseEnter();
    void mouseLeave();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void leaveReaction(bool notify);
    bool inside(const QPoint &p) const;
    void tellGroup();
    QColor stateColor() const;

    TTransparentMode transparent_ = tmNone;
    bool transBorder_ = false;
    bool hasFocusFrame_ = true;
    bool default_ = false;
    bool allowAllUp_ = false;
    QColor colorFocused_{0x99, 0xBE, 0xFB};
    QColor colorDown_{0xD9, 0xD6, 0xC5};
    QColor colorBorder_{0x88, 0xA5, 0x61};
    QColor colorShadow_{0x00, 0xC6, 0xC6};
    QColor colorFlat_{0xEB, 0xEA, 0xE1};
    int groupIndex_ = 0;
    bool down_ = false;
    bool foisChange_ = true;
    QColor foisColor_{0x00, 0x00, 0xE1};
    TFontStyles foisStyle_ = fsBold;
    QImage glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphTop;
    int margin_ = -1;
    int spacing_ = 4;
    int modalResult_ = 0;
    QString caption_;
    QPointer<QMenu> popupMenu_;
    int shortcutId_ = 0;

    TButtonState state_ = bsUp;
    bool hot_ = false;
    bool dragging_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFlatButton::TFontStyles)

// Where the glyph and the caption go.
struct FlatButtonPlacement {
    QPoint glyph;
    QRect caption;
};

// Lays out a glyph of `glyph` size and a caption of `caption` size in a client
// area of `client` size, shifted by `offset` (the pressed offset). Empty sizes
// stand for no glyph or no caption. Margin -1 centres the group; Spacing -1
// spreads evenly.
FlatButtonPlacement FlatButtonLayout(QSize client, QPoint offset, QSize glyph, QSize caption,
                                     TFlatButton::TButtonLayout layout, int margin, int spacing);

// Which cell (1-based) of a glyph of `numGlyphs` cells shows in `state`.
int GlyphCellFor(int numGlyphs, TFlatButton::TButtonState state);

} // namespace cx
