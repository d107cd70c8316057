#pragma once

// The tile of the guess board, registered as the template LETTER_PIECE_TEMPLATE.
namespace letter_piece_template {

inline constexpr const char* LETTER_PIECE_TEMPLATE = "LetterPiece";
inline constexpr float kTileSize = 164.0f;

}  // namespace letter_piece_template
