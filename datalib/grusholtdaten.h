#pragma once

// Data rules of the Grusholt product range: none yet; the class is kept as the range's hook.
class CGrusholtDaten {
public:
    virtual ~CGrusholtDaten();

private:
    CGrusholtDaten() = default;
};
