#pragma once

#include <memory>
#include <vector>

#include "content/ContentFolder.h"

namespace fl {

// The shared instance of an asset record: the one set explicitly, else loaded once from
// T::RESOURCE_PATH under the content folder (an empty record when that fails, the failure
// already logged). Loaded records live until the program ends, so earlier references stay valid.
template <class T>
class SharedAsset {
public:
    static T& Get() {
        if (!_instance) {
            std::unique_ptr<T> loaded;
            // A record spread over several folders says where it loads from.
            if constexpr (requires { T::LoadShipped(); })
                loaded = T::LoadShipped();
            else
                loaded = T::Load(ContentFolder::PathOf(T::RESOURCE_PATH));
            _loaded.push_back(loaded ? std::move(loaded) : std::make_unique<T>());
            _instance = _loaded.back().get();
        }
        return *_instance;
    }
    static void Set(T* instance) { _instance = instance; }

private:
    static inline T* _instance = nullptr;
    static inline std::vector<std::unique_ptr<T>> _loaded;
};

}  // namespace fl
