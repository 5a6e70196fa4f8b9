#include "data/query.h"
#include "data/storewriter.h"
#include "support/fixturestores.h"
#include "windows/dbcontrols.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// A store of tag-like values, one a picture of a local file that markup
// would load and draw in red.
struct TagLikeStore {
    QTemporaryDir dir;
    QString redFile = dir.filePath(QStringLiteral("red.png"));
    QStringList values;
    cx::data::Query query;
    cx::data::DataSource source{&query};

    TagLikeStore()
    {
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        red.save(redFile);
        values = {QStringLiteral("<b>x</b>"), QStringLiteral("<img src=\"file://%1\">").arg(redFile),
                  QStringLiteral("谜面：<img src=\"file://%1\">").arg(redFile)};
        const QString file = dir.filePath(QStringLiteral("tags.dat"));
        cx::data::StoreWriter w(file, cx::test::kIdiomPassword);
        QList<QStringList> rows;
        for (int i = 0; i < values.size(); ++i)
            rows << QStringList{QString::number(i + 1), values.at(i)};
        w.addTable(QStringLiteral("t"), {QStringLiteral("ID"), QStringLiteral("v")}, rows);
        w.commit();
        query.setConnectionString(cx::test::connectionString(file, cx::test::kIdiomPassword));
        query.addSql(QStringLiteral("select * from t order by ID"));
        query.open();
    }
};

bool hasRed(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(Qt::red))
                return true;
    return false;
}

} // namespace

// Store text that looks like markup is shown as the characters it is: a
// bound label shows every character (markup would show "x" in bold) and
// loads no file; a hint of it reads back as the same text.
TEST(StoreText, TagLikeValuesShowLiterally)
{
    TagLikeStore store;
    cx::windows::TDBText label(&store.source, QStringLiteral("v"));
    label.resize(600, 60);
    for (int row = 0; row < store.values.size(); ++row) {
        const QString value = store.values.at(row);
        SCOPED_TRACE(value.toStdString());
        store.query.setCurrentRow(row);
        EXPECT_EQ(label.text(), value);
        EXPECT_GE(label.sizeHint().width(), label.fontMetrics().horizontalAdvance(value));
        EXPECT_FALSE(hasRed(label.grab().toImage()));

        const QString hint = cx::windows::storeTextHint(value + QStringLiteral("\n谜目：打一字"));
        QTextDocument doc;
        if (Qt::mightBeRichText(hint))
            doc.setHtml(hint);
        else
            doc.setPlainText(hint);
        EXPECT_EQ(doc.toPlainText(), value + QStringLiteral("\n谜目：打一字"));
    }
    EXPECT_EQ(cx::windows::storeTextHint(QStringLiteral("谜面：千里相逢\n谜目：打一字")),
              QStringLiteral("谜面：千里相逢\n谜目：打一字"))
        << "ordinary hints stay as they are";
}
