// C# declarations of the shougi_ai library's five entry points. Copy this
// file into a project; shougi_ai.dll (Windows, 32- or 64-bit to match the
// process) or libshougi_ai.so (Linux, on the loader's path) must be where the
// runtime looks for native libraries, usually beside the program.
//
// A position crosses the interface as two int arrays, passed as pointers to
// their first elements and only read by the library:
//   board  81 cells, square = row * 9 + column, row 0 at the top. 0 is empty,
//          a positive value a piece of side 1, a negative value a piece of
//          side 2; the absolute value is the kind: 1 pawn, 2 lance, 3 knight,
//          4 silver, 5 gold, 6 bishop, 7 rook, 8 king, 11..14 promoted
//          pawn/lance/knight/silver, 16 horse, 17 dragon.
//   hand   16 counts; slot (side - 1) * 8 + kind for kinds 1..7 (slots 1..7
//          side 1, 9..15 side 2).
//   player 1 (moves toward row 0) or 2 (moves toward row 8).
// Arguments outside this contract (another player, a square outside 0..80,
// a null array, ...) are answered with 0. The library keeps no state and may
// be called from several threads at once.
using System.Runtime.InteropServices;

namespace Shougi
{
    public static class ShougiAi
    {
        public const int BoardCells = 81;
        public const int HandSlots = 16;

        // The move code get_best_move answers when legal moves exist but none
        // scored above the search's initial bound.
        public const int NoMoveBeatBound = -9900;

        const string Library = "shougi_ai";

        // Chooses a move for `player` by a fixed-depth alpha-beta search and
        // returns its code: from * 10000 + to * 100 for a board move (a piece
        // that ends in the mover's promotion zone promotes), -(10000 + to * 100
        // + kind) for a drop, 0 when the side has no legal move, -9900 when it
        // has moves but none scored above the initial bound. With moveNumber 1
        // the fixed opening move 615200 is answered when it is legal. A depth
        // below 1 is searched as 1, above 20 as 20.
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        public static extern int get_best_move(int[] board, int[] hand, int player, int moveNumber,
                                               int depth);

        // 1 when moving `player`'s piece on fromSq to toSq is a legal board
        // move (the piece can make it and its king is not attacked after it),
        // otherwise 0.
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        public static extern int get_legal_moves(int[] board, int fromSq, int toSq, int player);

        // 1 when `player`'s king is attacked or absent from the board, 0 when
        // it is safe.
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        public static extern int check_king_safety(int[] board, int player);

        // 1 when `player` may drop a piece of `kind` (1..7) on toSq: the square
        // is empty, the piece could move again from there, no second
        // unpromoted pawn in the column, the king is not left attacked and a
        // pawn drop does not checkmate. Whether the piece is in hand is the
        // caller's concern.
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        public static extern int calc_can_drop(int[] board, int toSq, int player, int kind);

        // 0 while `player` is not checkmated; 2 when player 1 is mated, 1 when
        // player 2 is (the winner). Note the order: the hand comes after the
        // player.
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        public static extern int check_win_status(int[] board, int player, int[] hand);
    }
}
