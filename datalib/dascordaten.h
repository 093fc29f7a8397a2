#pragma once

// Data rules of the Dascor product range: none yet; the class is kept as the range's hook.
class CDascorDaten {
public:
    virtual ~CDascorDaten();

private:
    CDascorDaten() = default;
};
