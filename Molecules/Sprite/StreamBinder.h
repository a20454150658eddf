// Binding a generator's parameters one after another: after the first error the rest are
// skipped and err keeps that error.
#pragma once

#include <utility>

#include "Sprite/SpriteGenerator.h"

namespace Common {

template <typename T>
void bindNext(SpriteGenerator& generator, int& err, StreamList& list, int index, T& target,
              typename Stream<T>::ConvertFunc convert = {}) {
    if (!err) err = generator.addStream<T>(list, index, target, std::move(convert));
}

}  // namespace Common
