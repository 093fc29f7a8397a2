#pragma once

class CTsmVariant;

// The values of a report that describe the installation rather than the project: versions of
// the program, its libraries, the library file and the modules, the files in use, the current
// date and time in the user's locale and the user's company data.
class CTsmSystem {
public:
    CTsmSystem() = default;
    virtual ~CTsmSystem() = default;

    // The one instance of the run.
    static CTsmSystem& get();

    // Sets out to the text of the data id; an id it does not know leaves out as it was.
    void GetValue(unsigned int id, CTsmVariant& out);
};
