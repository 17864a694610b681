#pragma once

// One swatch of the tool panel's colour grid: the index of its colour and whether it is chosen.
struct BallColorModel {
    int ballColor = 0;
    bool isBallColor = false;
};
