#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace fw {
class PropertyPage;
}

// Makes the pages of the program options' sheet, in their order. The library that defines the
// pages registers how they are made, so the application shows the sheet without knowing them.
class COptionenFabrik {
public:
    using Seiten = std::vector<std::unique_ptr<fw::PropertyPage>>;
    using Fabrik = std::function<Seiten()>;

    static void Registriere(Fabrik fabrik);
    // New pages; none when nothing is registered.
    static Seiten Neu();
};
