#pragma once
#include "engine/core/GameError.h"

namespace fern::engine {

/// Enciphering or deciphering failed: a bad key or IV, a cipher text that is not whole blocks,
/// bad padding, or text that is not Base64. Never carries key material in its message.
class CipherError : public GameError {
public:
    using GameError::GameError;
};

} // namespace fern::engine
