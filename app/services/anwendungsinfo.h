#pragma once

#include <datalib/tsmstring.h>

// What the application tells about the installation: its files and their versions. The
// application implements it and sets the instance at start-up; tests set a fake.
class IAnwendungsInfo {
public:
    virtual ~IAnwendungsInfo() = default;

    // The database file being edited.
    virtual CTsmString GetDatenbankDatei() const = 0;
    // The library file named at start-up.
    virtual CTsmString GetBiboDateiStart() const = 0;
    // The user data file named at start-up.
    virtual CTsmString GetDatenDatei() const = 0;
    // Version texts of the program file, of the resource library in use and of the client
    // library file in the program's folder.
    virtual CTsmString GetExeVersion() const = 0;
    virtual CTsmString GetResDllVersion() const = 0;
    virtual CTsmString GetClientVersion() const = 0;
    // The path of the resource library in use.
    virtual CTsmString GetResDllPfad() const = 0;

    // The instance in use; null until one is set.
    static IAnwendungsInfo* instance();
    static void setInstance(IAnwendungsInfo* info);
    // The instance; error 3101 ("Object not initialized") with the label when there is none.
    static IAnwendungsInfo& get(const char16_t* label);
};
