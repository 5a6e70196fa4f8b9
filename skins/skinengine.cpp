#include "skins/skinengine.h"

#include "skins/archive.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace cx::skins {
namespace {

SkinMessageHandler &messageHandler()
{
    static SkinMessageHandler handler;
    return handler;
}

void report(QString message)
{
    if (messageHandler()) {
        messageHandler()(message);
        return;
    }
    message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox::information(nullptr, QGuiApplication::applicationDisplayName(), message);
}

const std::shared_ptr<const SkinTheme> &builtInTheme()
{
    static const std::shared_ptr<const SkinTheme> theme = [] {
        const std::optional<QByteArray> file = embeddedSkinFile(defaultSkinStream());
        std::shared_ptr<const SkinTheme> t = file ? SkinTheme::fromSkinFile(*file, nullptr) : nullptr;
        // Built with the program: unreadable only when the build is broken.
        Q_ASSERT(t);
        return t ? t : std::make_shared<const SkinTheme>();
    }();
    return theme;
}

void install(std::shared_ptr<const SkinTheme> theme)
{
    // The application owns the style and deletes the previous one; setting
    // it repolishes and repaints every widget, and widgets created later
    // take it up by themselves.
    auto *style = new SkinStyle(theme);
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    // Qt tells the new palette to top-level widgets through their platform
    // windows; windows not shown yet have none and are told here.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->windowHandle()) {
            QEvent changed(QEvent::ApplicationPaletteChange);
            QCoreApplication::sendEvent(w, &changed);
        }
    }
}

} // namespace

void setSkinMessageHandler(SkinMessageHandler handler) { messageHandler() = std::move(handler); }

std::shared_ptr<const SkinTheme> currentSkin()
{
    const auto *style = qobject_cast<const SkinStyle *>(QApplication::style());
    return style ? style->sharedTheme() : nullptr;
}

const SkinTheme &builtInSkin() { return *builtInTheme(); }

bool applySkinFile(QByteArrayView skinFile, QString *error)
{
    std::shared_ptr<const SkinTheme> theme = SkinTheme::fromSkinFile(skinFile, &builtInSkin(), error);
    if (!theme)
        return false;
    install(std::move(theme));
    return true;
}

QByteArray defaultSkinStream()
{
    QFile f(QStringLiteral(":/skins/default.skin"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool applyEmbeddedSkin(QByteArrayView stream, QString *error)
{
    const std::optional<QByteArray> file = embeddedSkinFile(stream, error);
    if (!file)
        return false;
    if (file->isEmpty())
        return true;
    // The built-in skin itself (the main window's, at start-up) is installed
    // as read once for the fallback: reading it over itself gives the same.
    if (*file == builtInTheme()->rawFile) {
        install(builtInTheme());
        return true;
    }
    return applySkinFile(*file, error);
}

bool selectSkin(const QString &relativeFile)
{
    QString path = relativeFile;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QFileInfo(path).isFile())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("Cannot read the skin file %1: %2").arg(relativeFile, f.errorString()));
        return false;
    }
    QString error;
    if (!applySkinFile(f.readAll(), &error)) {
        if (!error.isEmpty()) // nothing drawable: refused like a missing file
            report(error);
        return false;
    }
    return true;
}

TSkinEngine::TSkinEngine(QObject *parent) : QObject(parent)
{
    QString error;
    if (!applyEmbeddedSkin(defaultSkinStream(), &error))
        report(error);
}

void TSkinEngine::setSkinFile(const QString &file)
{
    skinFile_ = file;
    selectSkin(file);
}

} // namespace cx::skins
