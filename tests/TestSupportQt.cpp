// What the suites share that reaches Qt itself: the answer to the game-over box.
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

void AnswerNextMessageBox(TBoxSeen& Seen)
{
    QTimer::singleShot(0, [&Seen] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (Box == nullptr)
            return;
        Seen.Shown = true;
        Seen.Caption = Box->windowTitle().toStdString();
        Seen.Text = Box->text().toStdString();
        Seen.Information = Box->icon() == QMessageBox::Information;
        Seen.Buttons = int(Box->buttons().size());
        Box->button(QMessageBox::Ok)->click();
    });
}
