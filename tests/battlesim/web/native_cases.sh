# battlesim: the desktop program's --batch against battlesim-batch on the web,
# and the board's pictures of seeded battles. Sourced by compare_with_native.sh.

# Several seeds with the window's defaults (100 against 50, both at 0.1).
for seed in 0 1 7 123456789 999999999999999; do
  same_output "battlesim batch, seed $seed" battlesim battlesim-batch --batch --runs 40 --seed "$seed"
done
# Sizes and hit probabilities, from one soldier to a hundred, never and always hitting.
same_output "battlesim batch, 100 v 100 at 0.1" battlesim battlesim-batch \
  --batch --left 100 --right 100 --runs 60 --seed 3
same_output "battlesim batch, 1 v 100, Left always hits" battlesim battlesim-batch \
  --batch --left 1 --right 100 --p-left 1 --p-right 0.01 --runs 60 --seed 4
same_output "battlesim batch, 37 v 64, uneven aim" battlesim battlesim-batch \
  --batch --left 37 --right 64 --p-left 0.35 --p-right 0.05 --runs 60 --seed 5
same_output "battlesim batch, Left never hits" battlesim battlesim-batch \
  --batch --left 20 --right 3 --p-left 0 --p-right 0.3 --runs 40 --seed 6
same_output "battlesim batch, both always hit" battlesim battlesim-batch \
  --batch --left 100 --right 99 --p-left 1 --p-right 1 --runs 40 --seed 8
same_output "battlesim batch, long battles" battlesim battlesim-batch \
  --batch --left 100 --right 100 --p-left 0.01 --p-right 0.012 --runs 20 --seed 9
# Threads on the desktop, in turn on the web: the same rows.
same_output "battlesim batch, 3 jobs" battlesim battlesim-batch \
  --batch --left 50 --right 50 --p-left 0.2 --p-right 0.21 --runs 200 --seed 10 --jobs 3
# The summary, with the square law's survivors of the winner (Left, Right, none).
same_output "battlesim summary, Left wins by the square law" battlesim battlesim-batch \
  --batch --runs 400 --seed 11 --summary
same_output "battlesim summary, Right wins by the square law" battlesim battlesim-batch \
  --batch --left 60 --right 70 --p-left 0.1 --p-right 0.2 --runs 400 --seed 12 --summary --jobs 2
same_output "battlesim summary, even powers" battlesim battlesim-batch \
  --batch --left 100 --right 50 --p-left 0.1 --p-right 0.4 --runs 300 --seed 13 --summary
# Bad command lines: status 2 and the same message.
same_output "battlesim bad --left" battlesim battlesim-batch --batch --left 0
same_output "battlesim bad --right" battlesim battlesim-batch --batch --right 12.5
same_output "battlesim bad --p-left" battlesim battlesim-batch --batch --p-left 1.5
same_output "battlesim bad --p-right" battlesim battlesim-batch --batch --p-right abc
same_output "battlesim both never hit" battlesim battlesim-batch --batch --p-left 0 --p-right 0
same_output "battlesim bad --runs" battlesim battlesim-batch --batch --runs 0
same_output "battlesim bad --seed" battlesim battlesim-batch --batch --seed -1
same_output "battlesim unknown option" battlesim battlesim-batch --batch --flank 3
same_output "battlesim option without its value" battlesim battlesim-batch --batch --left
same_output "battlesim help" battlesim battlesim-batch --help
# The runner alone has no window to open without --batch: status 2, the same message.
same_output "battlesim runner without --batch" battlesim-batch battlesim-batch --seed 3

# The board at the end of seeded battles, and with the chart's theory and forecast.
for scene in board-defaults board-even board-long board-one-against-many theory-defaults \
  theory-uneven-aim; do
  same_output "battlesim scene $scene" battlesim_scenes battlesim_scenes "$scene"
done
