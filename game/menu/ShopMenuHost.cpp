#include "game/menu/ShopMenuHost.h"

ShopMenuHost* ShopMenuHost::current_ = nullptr;

ShopMenuHost* ShopMenuHost::Current() {
    return current_;
}

void ShopMenuHost::Register(ShopMenuHost* host) {
    current_ = host;
}

void ShopMenuHost::Unregister(ShopMenuHost* host) {
    if (current_ == host) current_ = nullptr;
}
