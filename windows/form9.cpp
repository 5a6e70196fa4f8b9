/*
 * Builds the online dictionary window and the embedded browser it shows. TWebBrowser installs a
 * SilentPage that, while the browser's silent flag is set, answers script dialogs and file
 * choosers as dismissed and appends a line for each to the browser's suppressed list; certificate,
 * login and permission requests are refused whether or not the flag is set. A load that fails for
 * any reason other than an HTTP status is replaced by UnreachablePage, whose link loads the failed
 * address again. TForm9 lays out a bordered panel with a tiled title bar holding the close button,
 * a tiled bottom bar, the browser between them and two white glass panes above everything. Nothing
 * loads until FormCreate is called.
 */
#include "windows/form9.h"

#include "app/application.h"
#include "app/boxes.h"
#include "app/windowkeys.h"
#include "widgets/flatbutton.h"
#include "widgets/flatpanel.h"
#include "widgets/glass.h"
#include "widgets/imagepanel.h"
#include "windows/windowlook.h"

#include <QAuthenticator>
#include <QWebEngineCertificateError>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

// The default start address of TForm9.
QString OnlineDictionaryAddress() { return QStringLiteral("http://www.zdic.net/search/?q=&c=2"); }

namespace cx::windows {

// The page of the browser: while the browser is silent every dialog the
// page asks for is answered as dismissed, without showing anything.
class SilentPage : public QWebEnginePage {
public:
    // The page is a QObject child of the browser and is deleted with it, so browser_ stays valid
    // for the page's whole life.
    explicit SilentPage(TWebBrowser *browser) : QWebEnginePage(browser), browser_(browser)
    {
        // The certificate is refused at once and the load fails with an error outside the HTTP
        // status domain, so the browser then shows UnreachablePage.
        connect(this, &QWebEnginePage::certificateError, this, [this](QWebEngineCertificateError error) {
            // Not deferred: the load fails as with any refused certificate.
            record(QStringLiteral("certificate: ") + error.description());
            error.rejectCertificate();
        });
        // No credentials are ever supplied; the request is recorded and cancelled even when the
        // browser is not silent.
        connect(this, &QWebEnginePage::authenticationRequired, this, [this](const QUrl &url, QAuthenticator *a) {
            record(QStringLiteral("login: ") + url.toString());
            *a = QAuthenticator(); // a null authenticator cancels the request
        });
        connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
                [this](const QUrl &, QAuthenticator *a, const QString &host) {
                    record(QStringLiteral("proxy login: ") + host);
                    *a = QAuthenticator();
                });
        // Every feature the page asks for, such as camera or location, is refused as if the user
        // had said no.
        connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl &origin, Feature f) {
            record(QStringLiteral("permission: ") + origin.toString());
            setFeaturePermission(origin, f, PermissionDeniedByUser);
        });
    }

protected:
    // When silent, the alert is only recorded; otherwise the engine shows its usual dialog.
    void javaScriptAlert(const QUrl &origin, const QString &msg) override
    {
        if (browser_->silent())
            record(QStringLiteral("alert: ") + msg);
        else
            QWebEnginePage::javaScriptAlert(origin, msg);
    }
    // Returning false is the script's Cancel answer.
    bool javaScriptConfirm(const QUrl &origin, const QString &msg) override
    {
        if (!browser_->silent())
            return QWebEnginePage::javaScriptConfirm(origin, msg);
        record(QStringLiteral("confirm: ") + msg);
        return false;
    }
    // Returning false leaves *result untouched, so the script sees the prompt as cancelled.
    bool javaScriptPrompt(const QUrl &origin, const QString &msg, const QString &defaultValue, QString *result) override
    {
        if (!browser_->silent())
            return QWebEnginePage::javaScriptPrompt(origin, msg, defaultValue, result);
        record(QStringLiteral("prompt: ") + msg);
        return false;
    }
    // An empty list means no file was chosen.
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles, const QStringList &types) override
    {
        if (!browser_->silent())
            return QWebEnginePage::chooseFiles(mode, oldFiles, types);
        record(QStringLiteral("files"));
        return {};
    }
    // When silent, console output is dropped and, unlike dialogs, not recorded.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override
    {
        // Script errors of the page are its own affair.
        if (!browser_->silent())
            QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
    }

private:
    // The silent answers are kept for the record, never shown.
    void record(const QString &what) { browser_->suppressed_ << what; }

    TWebBrowser *browser_;
};

// The address is HTML-escaped before it goes into the href, so quotes or angle brackets in a
// failed address cannot break the markup.
QString UnreachablePage(const QString &address)
{
    // Clear of the two glass panes (page rows 15-58 and 189-318 are under
    // them), so the reload link takes clicks.
    return QStringLiteral(
               "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>无法连接在线辞海</title>"
               "<style>body{margin:0;background:#FFFFFF;color:#222222;"
               "font-family:\"Noto Sans CJK SC\",\"WenQuanYi Zen Hei\",sans-serif}"
               "div{position:absolute;top:62px;left:24px;right:24px}"
               "h1{font-size:20px;margin:0 0 8px;color:#3E3E00}p{font-size:14px;margin:0 0 12px}"
               "a{font-size:15px;color:#FFFFFF;background:#3E3E00;padding:4px 14px;text-decoration:none}"
               "a:focus{outline:2px dotted #3E3E00;outline-offset:2px}</style></head><body><div>"
               "<h1>无法连接在线辞海</h1>"
               "<p>在线词典网站现在无法访问。请检查网络连接，然后重新载入。</p>"
               "<a id=\"reload\" href=\"%1\">重新载入</a></div></body></html>")
        .arg(address.toHtmlEscaped());
}

TWebBrowser::TWebBrowser(QWidget *parent) : QWebEngineView(parent)
{
    // The page is replaced first, so the profile and settings calls below act on the SilentPage.
    setPage(new SilentPage(this));
    // Set on the page's profile, so it applies to every page that shares that profile.
    page()->profile()->setHttpAcceptLanguage(QStringLiteral("zh-CN,zh"));
    // A page that cannot be loaded shows ours, in Chinese, instead of the
    // engine's own (English) one.
    page()->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // HTTP errors such as 404 keep the server's own page; only failures like DNS, connection or
    // certificate errors bring in UnreachablePage.
    connect(page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus
            && info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain) // the server's page says it
            setHtml(UnreachablePage(info.url().toString()));
    });
}

// Tolerant mode accepts common slips in typed addresses, such as unencoded spaces.
void TWebBrowser::Navigate(const QString &address) { load(QUrl(address, QUrl::TolerantMode)); }

} // namespace cx::windows

// Only builds the widgets; the start address is kept for FormCreate.
TForm9::TForm9(QWidget *parent, const QString &startAddress) : QWidget(parent), startAddress_(startAddress)
{
    using cx::windows::picture;
    using cx::windows::pixelFont;
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("在线字典词典"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(650, 406);
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));

    const QColor olive(0x3E, 0x3E, 0x00);
    FlatPanel1 = new cx::TFlatPanel(this);
    FlatPanel1->setObjectName(QStringLiteral("FlatPanel1"));
    // The panel fills the window and its children sit inside a 2-pixel border: title bar 2 to 43,
    // browser 43 to 371, bottom bar 371 to 404, leaving 2 pixels below.
    FlatPanel1->setGeometry(0, 0, 650, 406);
    FlatPanel1->setColorBorder(olive);

    const QImage tile = picture("tile.png");
    ImagePanel2 = new cx::TImagePanel(FlatPanel1);
    ImagePanel2->setObjectName(QStringLiteral("ImagePanel2"));
    ImagePanel2->setAlign(cx::TImagePanel::alTop);
    ImagePanel2->setGeometry(2, 2, 646, 41);
    ImagePanel2->setPicture(tile);
    ImagePanel2->setDrawStyle(cx::TImagePanel::dsTile);
    ImagePanel2->setFont(pixelFont(QStringLiteral("隶书"), 27));
    cx::windows::setTextColour(ImagePanel2, olive);
    ImagePanel2->setCaption(QStringLiteral("澄心 - 在线辞海"));

    FlatButton1 = new cx::TFlatButton(ImagePanel2);
    FlatButton1->setObjectName(QStringLiteral("FlatButton1"));
    // At x 613 with width 33 the button ends at 646, the right edge of the title bar.
    FlatButton1->setGeometry(613, 0, 33, 33);
    FlatButton1->setTransparent(cx::TFlatButton::tmAlways);
    FlatButton1->setTransBorder(true);
    FlatButton1->setGlyph(picture("glyph_close_24x24.png"));
    FlatButton1->setToolTip(QStringLiteral("关闭"));
    FlatButton1->setCursor(Qt::PointingHandCursor);

    ImagePanel1 = new cx::TImagePanel(FlatPanel1);
    ImagePanel1->setObjectName(QStringLiteral("ImagePanel1"));
    ImagePanel1->setAlign(cx::TImagePanel::alBottom);
    ImagePanel1->setGeometry(2, 371, 646, 33);
    ImagePanel1->setPicture(tile);
    ImagePanel1->setDrawStyle(cx::TImagePanel::dsTile);

    webbrowser1 = new cx::windows::TWebBrowser(FlatPanel1);
    webbrowser1->setObjectName(QStringLiteral("webbrowser1"));
    webbrowser1->setGeometry(2, 43, 646, 328);

    // Children of the window itself, above the panel and the browser.
    auto glass = [this](const char *name, QRect geometry) {
        // The panes are children of the window, not of the panel, so raise() puts them above the
        // browser; both send their clicks to gls1Click.
        auto *g = new cx::TGlass(this);
        g->setObjectName(QLatin1String(name));
        g->setGeometry(geometry);
        g->setColor(Qt::white);
        g->setCtl3D(false);
        g->raise();
        connect(g, &cx::TGlass::clicked, this, cx::app::handler([this] { gls1Click(); }));
        return g;
    };
    // In window coordinates with the browser's top at 43: gls2 covers page rows 15 to 58 (58-43,
    // 101-43) and gls1 rows 189 to 318 (232-43, 361-43).
    gls2 = glass("gls2", QRect(112, 58, 377, 43));
    gls1 = glass("gls1", QRect(88, 232, 377, 129));

    connect(FlatButton1, &cx::TFlatButton::clicked, this, cx::app::handler([this] { FlatButton1Click(); }));
    cx::app::installWindowKeys(this, {});
    cx::windows::placeWhenFirstShown(this, cx::windows::FirstPlace::OverMainWindow);
}

void TForm9::FormCreate()
{
    // Navigate only starts the load, so silence set on the next line is already in force when the
    // page's scripts run.
    webbrowser1->Navigate(startAddress_);
    webbrowser1->setSilent(true);
}

// Every click on either glass pane lands here and shows the not-enabled message.
void TForm9::gls1Click() { cx::app::boxes().message(QStringLiteral("功能未启用-青石工作室")); }

void TForm9::FlatButton1Click() { close(); }
