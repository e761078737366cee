// The game's one window: its components, in the order the form declares them, and its
// three handlers. The rules and the drawing reach the window through Form1.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Forms.h"

class TForm1 : public TForm {
public:
    TForm1();

    std::unique_ptr<TXPManifest> XPManifest1;   // kept for the form's description
    std::unique_ptr<TImageList> ImageList1;     // likewise
    std::unique_ptr<TPanel> Panel1;         // frames the well
    std::unique_ptr<TImage> ImageSt;        // the well surface, 240 × 480
    std::unique_ptr<TPanel> Panel2;         // frames the preview
    std::unique_ptr<TImage> ImageF;         // the preview surface, 96 × 96
    std::unique_ptr<TPanel> Panel3;         // holds the score and the texts
    std::unique_ptr<TLabel> Label1;         // the score's title, "Очки:"
    std::unique_ptr<TLabel> LabelScore;     // the score, shown by ShowScore
    std::unique_ptr<TTimer> Timer1;         // the fall timer, 500 ms
    std::unique_ptr<TStatusBar> StatusBar1; // the credit line along the bottom
    std::unique_ptr<TLabel> Label2;         // the keys text
    std::unique_ptr<TLabel> Label3;         // the rules text

    void FormCreate(TObject* Sender);
    void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void Timer1Timer(TObject* Sender);
};

extern TForm1* Form1;

void ShowScore();       // the score label shows Score
void ShowGameOver();    // the modal box at the end of the game
