// The shared answer table put to the library through the declarations of
// bindings/csharp/ShougiAi.cs, as a C# host calls it. Reads the table as
// answer_table_dump writes it; exits non-zero on a wrong answer or on an
// array the library changed.
using System;
using System.IO;
using System.Linq;
using Shougi;

static class AnswerTableTest
{
    const int NullBoard = 1;
    const int NullHand = 2;

    static int Call(string entryPoint, int[] args, int[] board, int[] hand)
    {
        switch (entryPoint)
        {
            case "get_best_move": return ShougiAi.get_best_move(board, hand, args[0], args[1], args[2]);
            case "get_legal_moves": return ShougiAi.get_legal_moves(board, args[0], args[1], args[2]);
            case "check_king_safety": return ShougiAi.check_king_safety(board, args[0]);
            case "calc_can_drop": return ShougiAi.calc_can_drop(board, args[0], args[1], args[2]);
            case "check_win_status": return ShougiAi.check_win_status(board, args[0], hand);
        }
        throw new InvalidDataException("unknown entry point " + entryPoint);
    }

    static int Main(string[] arguments)
    {
        int cases = 0, failed = 0;
        foreach (string line in File.ReadLines(arguments[0]))
        {
            string[] fields = line.Split(' ');
            string entryPoint = fields[0];
            int[] numbers = fields.Skip(1).Take(5 + ShougiAi.BoardCells + ShougiAi.HandSlots)
                                  .Select(int.Parse).ToArray();
            int[] args = numbers.Take(3).ToArray();
            int nullArrays = numbers[3], expected = numbers[4];
            int[] board = numbers.Skip(5).Take(ShougiAi.BoardCells).ToArray();
            int[] hand = numbers.Skip(5 + ShougiAi.BoardCells).ToArray();
            string position = string.Join(" ", fields.Skip(6 + ShougiAi.BoardCells + ShougiAi.HandSlots));
            int[] boardBefore = (int[])board.Clone(), handBefore = (int[])hand.Clone();

            int answer = Call(entryPoint, args, (nullArrays & NullBoard) != 0 ? null : board,
                              (nullArrays & NullHand) != 0 ? null : hand);
            bool untouched = board.SequenceEqual(boardBefore) && hand.SequenceEqual(handBefore);
            ++cases;
            if (answer != expected || !untouched)
            {
                ++failed;
                Console.WriteLine("{0} on {1} with {2}: answered {3}, expected {4}{5}", entryPoint,
                                  position, string.Join(", ", args), answer, expected,
                                  untouched ? "" : "; the arrays changed");
            }
        }
        Console.WriteLine("{0} passed, {1} failed", cases - failed, failed);
        return failed == 0 && cases > 0 ? 0 : 1;
    }
}
