#pragma once

// Data rules of the Kelvaro product range: none yet; the class is kept as the range's hook.
class CKelvaroDaten {
public:
    virtual ~CKelvaroDaten();

private:
    CKelvaroDaten() = default;
};
