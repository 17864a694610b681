#pragma once

// Which of the drawing board's tool buttons is active, for the whole process: 0 no tool panel
// open, 1 the pen panel open, 2 the picture panel open (or a picture being chosen), 3 the eraser.
class GraffitiBoardButtonManage {
public:
    static GraffitiBoardButtonManage& shareManage();

    unsigned nowState() const { return status_; }
    void setStatus(unsigned status) { status_ = status; }

private:
    GraffitiBoardButtonManage() = default;

    unsigned status_ = 0;
};
