#pragma once
// Finding a menu by name, as the tests name them; the program itself only
// ever walks its menus.

#include "app/MainWindow.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora::test {

// The top menu of that name, or the one that holds the item of that name.
// An unknown name throws, failing the test that asked: answering with some
// other menu would let a misspelt name pass unseen.
inline TopMenu& menuOf(MainWindow& w, std::string_view name)
{
    for (TopMenu& top : w.menus())
        if (top.name == name)
            return top;
    for (TopMenu& top : w.menus())
        for (const MenuItem& item : top.items)
            if (item.name == name)
                return top;
    throw std::invalid_argument("no menu or menu item is named \"" + std::string(name) + "\"");
}

}  // namespace velmora::test
