// The scene of the image suites: a form holding a panel with two bevels that holds a
// transparent 60 × 40 image, black (its key colour) with a white and a blue block on it. Each
// back end's suite shows it and reads back what its window system made of it.
#pragma once

#include <memory>

#include "platform/Forms.h"

struct TImageScene {
    TForm Form;
    TPanel Panel{Form};
    std::unique_ptr<TImage> Image;

    TImageScene(TColor PanelColor, bool ParentBackground, int ImageLeft)
    {
        Form.SetWidth(200);
        Form.SetHeight(150);
        Panel.SetLeft(10);
        Panel.SetTop(10);
        Panel.SetWidth(80);
        Panel.SetHeight(60);
        Panel.SetColor(PanelColor);
        Panel.SetParentBackground(ParentBackground);
        Panel.SetBevelOuter(bvRaised);
        Panel.SetBevelInner(bvLowered);
        Image = std::make_unique<TImage>(Panel);
        Image->SetLeft(ImageLeft);
        Image->SetTop(2);
        Image->SetWidth(60);
        Image->SetHeight(40);
        Image->SetTransparent(true);
        TCanvas& Canvas = Image->Canvas();
        Canvas.Brush().SetColor(clWhite);
        Canvas.FillRect({5, 5, 25, 20});
        Canvas.Brush().SetColor(clBlue);
        Canvas.FillRect({30, 10, 55, 35});
    }

    // As a figure moves: the white block gives way to the key colour, and a red one appears.
    void MoveAFigure()
    {
        TCanvas& Canvas = Image->Canvas();
        Canvas.Brush().SetColor(clBlack);
        Canvas.FillRect({5, 5, 25, 20});
        Canvas.Brush().SetColor(clRed);
        Canvas.FillRect({8, 22, 20, 38});
    }

    // All of the canvas but the blocks turns Key: the bottom-left pixel, so Key becomes the key
    // colour.
    void ChangeKey(TColor Key)
    {
        TCanvas& Canvas = Image->Canvas();
        Canvas.Brush().SetColor(Key);
        Canvas.FillRect({0, 0, 60, 5});
        Canvas.FillRect({0, 35, 60, 40});
    }
};
