#pragma once

#include <QColor>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

class QCursor;
class QTimer;

namespace cx {

// The self-drawn picture button of the toolbars and dictionary windows: a
// glyph and a caption, a hot glyph and hot caption colour while the pointer is
// over it, a pressed look while the left button is held, the hand cursor,
// optional click repeat, entry sound, popup menu and stock dialog kinds.
//
// Each state is composed in an offscreen bitmap and copied to the screen in one
// operation; an ordinary repaint (expose, update()) always shows the Normal
// state. System colours come from the palette: Button (button face), Light
// (button highlight), Dark (button shadow); the caption is drawn in the
// palette's WindowText unless hot.
class TLumoButton : public QWidget {
    Q_OBJECT
public:
    enum TStyle { stFlat, stDefault, stNone, stRaised, stFlatDot, stRaisedDot, stFrameLowered, stFrameRaised };
    Q_ENUM(TStyle)
    enum TLayout { blGlyphLeft, blGlyphBottom, blGlyphRight, blGlyphTop };
    Q_ENUM(TLayout)
    enum TKind { skCustom, skOK, skCancel, skHelp, skYes, skNo, skClose, skAbort, skRetry, skIgnore, skAll, skSilly };
    Q_ENUM(TKind)
    enum TColorMarginDefault { cmDefault, cmCustom };
    Q_ENUM(TColorMarginDefault)
    enum TPositionPopup { puDown, puLeft, puRight };
    Q_ENUM(TPositionPopup)

    // What a drawing shows; Disabled is the Normal drawing of a disabled button.
    enum class DrawState { Normal, Hot, Pressed };

    Q_PROPERTY(bool RepeatAction READ repeatAction WRITE setRepeatAction)
    Q_PROPERTY(int RepeatInterval READ repeatInterval WRITE setRepeatInterval)
    Q_PROPERTY(int RepeatStartInterval READ repeatStartInterval WRITE setRepeatStartInterval)
    Q_PROPERTY(bool ShowFocused READ showFocused WRITE setShowFocused)
    Q_PROPERTY(bool CursorHandCustom READ cursorHandCustom WRITE setCursorHandCustom)
    Q_PROPERTY(TKind ButtonKind READ buttonKind WRITE setButtonKind)
    Q_PROPERTY(QColor ColorMarginLeftTop READ colorMarginLeftTop WRITE setColorMarginLeftTop)
    Q_PROPERTY(QColor ColorMarginRightBottom READ colorMarginRightBottom WRITE setColorMarginRightBottom)
    Q_PROPERTY(TColorMarginDefault ColorMarginStyle READ colorMarginStyle WRITE setColorMarginStyle)
    Q_PROPERTY(QString Version READ version WRITE setVersion)
    Q_PROPERTY(bool PopupMenuMark READ popupMenuMark WRITE setPopupMenuMark)
    Q_PROPERTY(int PopupMenuMarkGap READ popupMenuMarkGap WRITE setPopupMenuMarkGap)
    Q_PROPERTY(TPositionPopup PositionPopup READ positionPopup WRITE setPositionPopup)
    Q_PROPERTY(bool PlayMusic READ playMusic WRITE setPlayMusic)
    Q_PROPERTY(QMenu *PopupMenu READ popupMenu WRITE setPopupMenu)
    Q_PROPERTY(QColor HotTrackColor READ hotTrackColor WRITE setHotTrackColor)
    Q_PROPERTY(bool HotTrack READ hotTrack WRITE setHotTrack)
    Q_PROPERTY(int Spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(int SpacingLayout READ spacingLayout WRITE setSpacingLayout)
    Q_PROPERTY(int NumGlyphs READ numGlyphs WRITE setNumGlyphs)
    Q_PROPERTY(int NumGlyphsHot READ numGlyphsHot WRITE setNumGlyphsHot)
    Q_PROPERTY(QImage Glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(QImage GlyphHot READ glyphHot WRITE setGlyphHot)
    Q_PROPERTY(TLayout Layout READ layout WRITE setLayout)
    Q_PROPERTY(TStyle ButtonStyle READ buttonStyle WRITE setButtonStyle)
    Q_PROPERTY(bool Cancel READ cancel WRITE setCancel)
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)
    Q_PROPERTY(QString HintSecondLine READ hintSecondLine WRITE setHintSecondLine)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(bool ParentColor READ parentColor WRITE setParentColor)
    Q_PROPERTY(int HelpContext READ helpContext WRITE setHelpContext)

    explicit TLumoButton(QWidget *parent = nullptr);
    ~TLumoButton() override;

    bool repeatAction() const { return repeatAction_; }
    void setRepeatAction(bool value) { repeatAction_ = value; }
    int repeatInterval() const;
    void setRepeatInterval(int ms);
    int repeatStartInterval() const;
    void setRepeatStartInterval(int ms);
    bool showFocused() const { return showFocused_; }
    void setShowFocused(bool value) { showFocused_ = value; }
    bool cursorHandCustom() const { return cursorHandCustom_; }
    void setCursorHandCustom(bool value) { cursorHandCustom_ = value; }
    TKind buttonKind() const { return kind_; }
    void setButtonKind(TKind value);
    QColor colorMarginLeftTop() const { return marginLeftTop_; }
    void setColorMarginLeftTop(const QColor &value);
    QColor colorMarginRightBottom() const { return marginRightBottom_; }
    void setColorMarginRightBottom(const QColor &value);
    TColorMarginDefault colorMarginStyle() const { return marginStyle_; }
    void setColorMarginStyle(TColorMarginDefault value);
    QString version() const;
    void setVersion(const QString &) {}
    bool popupMenuMark() const { return popupMenuMark_; }
    void setPopupMenuMark(bool value);
    int popupMenuMarkGap() const { return popupMenuMarkGap_; }
    void setPopupMenuMarkGap(int value); // 1..5; other values are refused
    TPositionPopup positionPopup() const { return positionPopup_; }
    void setPositionPopup(TPositionPopup value) { positionPopup_ = value; }
    bool playMusic() const { return playMusic_; }
    void setPlayMusic(bool value) { playMusic_ = value; }
    QMenu *popupMenu() const;
    void setPopupMenu(QMenu *menu); // forgotten when the menu is destroyed
    QColor hotTrackColor() const { return hotTrackColor_; }
    void setHotTrackColor(const QColor &value) { hotTrackColor_ = value; }
    bool hotTrack() const { return hotTrack_; }
    void setHotTrack(bool value) { hotTrack_ = value; }
    int spacing() const { return spacing_; }
    void setSpacing(int value); // 1..5
    int spacingLayout() const { return spacingLayout_; }
    void setSpacingLayout(int value); // -5..5
    int numGlyphs() const { return numGlyphs_; }
    void setNumGlyphs(int value); // 1..4
    int numGlyphsHot() const { return numGlyphsHot_; }
    void setNumGlyphsHot(int value); // 1..4
    QImage glyph() const { return glyph_; }
    // Copies the bitmap and derives the cell count from its shape; makes the
    // button a custom one.
    void setGlyph(const QImage &bitmap);
    QImage glyphHot() const { return glyphHot_; }
    void setGlyphHot(const QImage &bitmap);
    // Glyphs of a window description keep their stored cell counts.
    void loadGlyphs(const QImage &normal, const QImage &hot);
    TLayout layout() const { return layout_; }
    void setLayout(TLayout value);
    TStyle buttonStyle() const { return style_; }
    void setButtonStyle(TStyle value);
    bool cancel() const { return cancel_; }
    void setCancel(bool value) { cancel_ = value; }
    bool isDefault() const { return default_; }
    void setDefault(bool value) { default_ = value; }
    QString hintSecondLine() const { return hintSecondLine_; }
    void setHintSecondLine(const QString &text);
    QString caption() const { return caption_; }
    void setCaption(const QString &text);
    // With ParentColor the parent's own Color (or its window colour).
    QColor color() const;
    void setColor(const QColor &value); // also clears ParentColor
    bool parentColor() const { return parentColor_; }
    void setParentColor(bool value);
    int helpContext() const { return helpContext_; }
    void setHelpContext(int value) { helpContext_ = value; }

    // The offscreen bitmap last copied to the screen, and the rectangles of
    // that drawing (right and bottom exclusive as QRect keeps them).
    const QImage &surface() const { return bitmap_; }
    QRect workRect() const { return workRect_; }
    QRect glyphRect() const { return glyphRect_; }
    QRect captionRect() const { return captionRect_; }

    // The click operation: OnClick, the stock kind's effect, the popup menu.
    void click();

signals:
    void clicked();
    void doubleClicked();
    void mouseOver();
    void mouseOut();
    void mouseDown(QMouseEvent *event);
    void mouseMove(QMouseEvent *event);
    void mouseUp(QMouseEvent *event);
    // An skHelp button was clicked; `context` is the nearest non-zero
    // HelpContext from the button up through its parents.
    void helpRequested(int context);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool framed() const;
    void pointerEntered();
    void pointerLeft();
    void pressReaction();
    void stopTimers();
    void repeatTick();
    void popupSequence();
    void focusMoved(QWidget *now);
    void watchWindow();
    bool canTakeFocus() const;
    void drawNow(DrawState state);
    void compose(DrawState state);
    void drawGlyph(DrawState state, QSize text);
    void drawCaption(DrawState state, QSize text);
    void frameColors(QColor &topLeft, QColor &bottomRight) const;
    QColor sysColor(QPalette::ColorRole role) const;

    bool repeatAction_ = false;
    bool showFocused_ = true;
    bool cursorHandCustom_ = true;
    TKind kind_ = skCustom;
    QColor marginLeftTop_;
    QColor marginRightBottom_;
    TColorMarginDefault marginStyle_ = cmDefault;
    bool popupMenuMark_ = false;
    int popupMenuMarkGap_ = 5;
    TPositionPopup positionPopup_ = puDown;
    bool playMusic_ = false;
    QPointer<QMenu> popupMenu_;
    QColor hotTrackColor_{0, 0, 255};
    bool hotTrack_ = true;
    int spacing_ = 4;
    int spacingLayout_ = 3;
    int numGlyphs_ = 2;
    int numGlyphsHot_ = 2;
    QImage glyph_;
    QImage glyphHot_;
    TLayout layout_ = blGlyphLeft;
    TStyle style_ = stFlat;
    bool cancel_ = false;
    bool default_ = false;
    QString hintSecondLine_;
    QString caption_;
    QColor color_;
    bool parentColor_ = true;
    int helpContext_ = 0;

    QTimer *repeatTimer_ = nullptr;
    QTimer *repeatStartTimer_ = nullptr;
    QImage bitmap_;
    QRect workRect_;
    QRect glyphRect_;
    QRect captionRect_;
    int captionHot_ = 2;   // 0: caption in the hot colour
    bool left_ = false;    // the pointer left since it last entered
    bool over_ = false;    // the enter reaction ran and the leave one not yet
    bool pressed_ = false; // a left press on the button that may still click
    bool focused_ = false;
    bool activeDefault_ = false;
    bool blitPending_ = false; // the next paint shows the last state drawing
    QPointer<QWidget> watchedWindow_;
};

// Glyph rectangle G for the working rectangle `r`, a glyph cell of `cell`, a
// caption measured as `text` (empty caption: 0 x 0 and captionEmpty) and the
// pressed offset `d`.
QRect LumoGlyphRect(TLumoButton::TLayout layout, const QRect &r, QSize cell, QSize text, bool captionEmpty,
                    int spacingLayout, bool popupMark, int d);

// Caption rectangle T: centred in `r` and moved by `d` without a glyph,
// otherwise placed from the glyph rectangle `g`.
QRect LumoCaptionRect(TLumoButton::TLayout layout, const QRect &r, bool glyphEmpty, const QRect &g, QSize text,
                      int spacing, int d);

// Frame width of a style's Normal (repaint) and Hot/Pressed drawings.
int LumoFrameWidth(TLumoButton::TStyle style, TLumoButton::DrawState state);

// One frame ring on `r`: top row and left column in `first`, then right
// column and bottom row in `second`; a dotted ring sets every other pixel.
void LumoFrameRing(QImage &image, const QRect &r, QRgb first, QRgb second, bool dotted);

// Where the popup menu's top-left corner goes for a button whose top-left is
// at `screenTopLeft`.
QPoint LumoPopupPosition(TLumoButton::TPositionPopup position, QPoint screenTopLeft, QSize button, QSize menu);

// Caption, modal result (0: none) and glyph resource names of a stock kind.
QString LumoKindCaption(TLumoButton::TKind kind);
int LumoKindModalResult(TLumoButton::TKind kind);
QString LumoKindGlyphPath(TLumoButton::TKind kind, bool hot);

// The accelerator character of a caption ("&Yes" -> 'y', lower case), or a null
// character; "&&" is a literal ampersand.
QChar LumoAccelerator(const QString &caption);

// The hand cursor shown over picture buttons.
QCursor LumoHandCursor();

} // namespace cx
