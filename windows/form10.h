#pragma once
#include "data/query.h"

#include <QString>
#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class TStrokeQuiz;

namespace cx {
class TGradProgress;
}
namespace cx::player {
class TStrokePlayer;
}
namespace cx::windows {
class TDBEdit;
class TDBGrid;
} // namespace cx::windows

// Where the stroke-order movies are served; a movie's address is this
// followed directly by its name.
QString StrokeMovieBaseAddress();
// The movie address of a stroke-order record: the base address and `hm`
// exactly as the store holds it (nothing inserted, escaped or trimmed).
QString StrokeMovieAddress(const QString &baseAddress, const QString &hm);

// The stroke-order window: a list of characters and the player showing how
// the selected one is written, with a thin bar showing the movie's loading
// progress. It has its own query on the stroke-order store.
class TForm10 : public QWidget {
    Q_OBJECT
public:
    // baseAddress: where the movies are fetched from when not in dat/hzbs/;
    // movieFolder: where they are looked for first.
    explicit TForm10(QWidget *parent = nullptr, const QString &baseAddress = StrokeMovieBaseAddress(),
                     const QString &movieFolder = QStringLiteral("dat/hzbs"));

    cx::data::Query ADOQuery1;
    cx::data::DataSource DataSource1;

    cx::TGradProgress *GradProgress1;
    QLineEdit *Edit1;
    QPushButton *Button1;
    cx::windows::TDBEdit *DBEdit1; // hm, hidden
    cx::windows::TDBEdit *DBEdit2; // hz, hidden
    cx::windows::TDBGrid *dbgrd1;
    cx::player::TStrokePlayer *ShockwaveFlash1;
    // Over the player while a quiz runs; hidden otherwise.
    TStrokeQuiz *Quiz;
    // The context menu of the player and the quiz: 打印字帖…, 描红练习.
    QMenu *PracticeMenu;
    QAction *PrintSheetAction;
    QAction *QuizAction;

    // Creation: the stroke-order store, S7, the first character's movie.
    void FormCreate();
    // The main window's opening: the loading bar empty again, the window
    // shown in front (its movie was loaded at creation).
    void showFromTheStart();
    void dbgrd1CellClick();
    void Button1Click();
    void ShockwaveFlash1Progress(int percentDone);
    void ShockwaveFlash1ReadyStateChange(int newState);
    void ShockwaveFlash1FSCommand(const QString &command, const QString &args);
    // The characters a practice sheet is printed for. After a search, those
    // of the search text when it still holds every listed character (a
    // lesson, with the characters that have no stroke data), else the
    // listed ones; with the whole list shown, the current character.
    QStringList PracticeSheetCharacters() const;
    void PrintSheetActionClick();
    // Starts a quiz of the shown movie, or leaves the one running.
    void QuizActionClick();
    void LeaveQuiz();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadCurrentMovie();

    QString baseAddress_;
    bool rowMovedSinceClick_ = false;
};
