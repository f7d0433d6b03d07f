# meansim: the desktop program's --batch against the web's batch runner, and
# the charts of seeded runs (tests/meansim/core/meansim_scenes.cpp) drawn by
# both builds. Sourced by tests/toolkit/web/compare_with_native.sh.

# Every sample size with every repetition count, each on a seed of its own.
seed=11
for size in 10 30 50 100; do
  for repetitions in 100 500 1000 2000; do
    same_output "meansim n=$size R=$repetitions seed $seed" meansim meansim-batch \
      --batch --sample-size "$size" --repetitions "$repetitions" --runs 2 --seed "$seed"
    seed=$((seed * 7 + 3))
  done
done
# The small sample sizes, which only the Population menu offers.
for size in 1 2 5; do
  same_output "meansim n=$size seed $size" meansim meansim-batch \
    --batch --sample-size "$size" --repetitions 500 --runs 2 --seed "$size"
done
same_output "meansim n=1 summary" meansim meansim-batch \
  --batch --summary --runs 10 --seed 4 --sample-size 1 --repetitions 100
# More runs on threads natively: the rows do not depend on them.
same_output "meansim 20 runs, 2 jobs" meansim meansim-batch --batch --runs 20 --seed 2026 --jobs 2
same_output "meansim population" meansim meansim-batch \
  --batch --population "0.35, 0.1, 0, 0.2, 0.35" --sample-size 50 --runs 3 --seed 99
same_output "meansim one-value population" meansim meansim-batch \
  --batch --population 0,0,1,0,0 --sample-size 10 --repetitions 100 --runs 2 --seed 5
same_output "meansim summary" meansim meansim-batch \
  --batch --summary --runs 30 --seed 8 --sample-size 100 --repetitions 100
same_output "meansim summary, population" meansim meansim-batch \
  --batch --summary --runs 10 --seed 9 --population 0.2,0.2,0.2,0.2,0.2
same_output "meansim --help" meansim meansim-batch --help
# Bad command lines: status 2 and the same message.
same_output "meansim bad sample size" meansim meansim-batch --batch --sample-size 20
same_output "meansim bad repetitions" meansim meansim-batch --batch --repetitions 1e3
same_output "meansim population not adding up" meansim meansim-batch \
  --batch --population 0.3,0.3,0.3,0.3,0.3
same_output "meansim population of four" meansim meansim-batch --batch --population 0.5,0.5,0,0
same_output "meansim unknown option" meansim meansim-batch --batch --sample 30
same_output "meansim bad seed" meansim meansim-batch --batch --seed -1
# Without --batch the runner has no window to open.
same_output "meansim-batch without --batch" meansim-batch meansim-batch --seed 3

# The charts, with and without scales, pixel for pixel.
for picture in $("$native/bin/meansim_scenes"); do
  same_output "meansim chart $picture" meansim_scenes meansim_scenes "$picture"
done

# A run given by its seed and sizes, as the page's pixel test draws it.
same_output "meansim run by seed, no text" meansim_scenes meansim_scenes run:5:30:500:notext
same_output "meansim run by seed" meansim_scenes meansim_scenes run:999999999999999:100:2000
same_output "meansim run by seed, samples of 1" meansim_scenes meansim_scenes run:6:1:100
