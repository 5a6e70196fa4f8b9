// cxtool store query / store info: reading a store from the command line.
// Errors of the data-access layer reach main(), which prints them and exits 1.
#include "cxtool/command.h"

#include "data/connection.h"
#include "data/store.h"

namespace {

cx::data::ConnectionSettings settingsFor(const QString &file, const QString &password)
{
    cx::data::ConnectionSettings s;
    s.provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
    s.dataSource = file;
    s.password = password;
    s.exclusive = true;
    return s;
}

// One row per line, and nothing a terminal would act on: the backslash,
// tab, CR and LF in their short escapes, every other control character
// (C0, DEL, C1) as \xHH.
QString escaped(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        default:
            if (c.category() == QChar::Other_Control)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

QString row(const QStringList &cells)
{
    QStringList out;
    for (const QString &c : cells)
        out << escaped(c);
    return out.join(QLatin1Char('\t'));
}

int storeQuery(const QStringList &args)
{
    if (args.size() != 3) {
        cxtool::err(QStringLiteral("usage: cxtool store query FILE PASSWORD STATEMENT"));
        return 2;
    }
    cx::data::StoreConnection store(settingsFor(args[0], args[1]));
    const cx::data::ResultSet r = store.select(args[2]);
    cxtool::out(row(r.fields));
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < r.fields.size(); ++c)
            cells << r.at(i, c);
        cxtool::out(row(cells));
    }
    return 0;
}

int storeInfo(const QStringList &args)
{
    if (args.size() != 2) {
        cxtool::err(QStringLiteral("usage: cxtool store info FILE PASSWORD"));
        return 2;
    }
    cx::data::StoreConnection store(settingsFor(args[0], args[1]));
    for (const QString &t : store.tables()) {
        const cx::data::ResultSet r = store.select(QStringLiteral("select count(*) from [%1]").arg(t));
        cxtool::out(row({t, r.at(0, 0)}));
    }
    return 0;
}

cxtool::Registration query{{QStringLiteral("store query"), QStringLiteral("FILE PASSWORD STATEMENT"), storeQuery}};
cxtool::Registration info{{QStringLiteral("store info"), QStringLiteral("FILE PASSWORD"), storeInfo}};

} // namespace
