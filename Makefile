# Velloran: `make play`, `make test` and `make bench` do all the set-up on a fresh Debian 12 machine.
JOBS    ?= $(shell nproc)
# A compiler cache speeds up rebuilds when one is installed; the build does not need it.
CCACHE  := $(if $(shell command -v ccache),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR := $(CURDIR)
CMAKE   := cmake -G Ninja $(CCACHE)
TESTDIR := build/test
FUZZDIR := build/fuzz
RELDIR  := build/release
FUZZ_SECONDS ?= 20
# While fuzzing, no allocation's stack is taken: that is a good share of every run, and what is
# found stays the same. An input that fails is run again alone with the sanitizer's defaults,
# so that its report says where the memory it met was allocated and freed.
FUZZ_ASAN_OPTIONS ?= malloc_context_size=0
QUEST_STAGES ?= 60
QUEST_SEED   ?= 1
# Fewer seeds leave the balance tool's checks of the curve failing on chance alone.
BALANCE_SEEDS ?= 64
BALANCE_TRIES ?= 1

.PHONY: deps play test fuzz bench clean

deps:
	@bash tools/install-deps.sh

# Release build of the game and its generated art, then the game window.
play: deps
	@$(CMAKE) -S . -B $(RELDIR) -DCMAKE_BUILD_TYPE=Release -DVELLORAN_TESTS=OFF >/dev/null
	@cmake --build $(RELDIR) -j $(JOBS) --target velloran velloran_assets
	@$(RELDIR)/velloran

# Every test, built with AddressSanitizer and UndefinedBehaviorSanitizer; the fuzzers run
# first for a bounded time so that CTest's summary is the last thing printed.
test: deps fuzz
	@$(CMAKE) -S . -B $(TESTDIR) -DCMAKE_BUILD_TYPE=Debug -DVELLORAN_SANITIZE=ON -DVELLORAN_WERROR=ON >/dev/null
	@cmake --build $(TESTDIR) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
	  ctest --test-dir $(TESTDIR) --output-on-failure -j $(JOBS)

# Each fuzzer runs alone, so it never reads its work directory again for inputs another one
# added (-reload=0); its rate is printed from libFuzzer's last line.
fuzz: deps
	@$(CMAKE) -S . -B $(FUZZDIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DVELLORAN_FUZZ=ON -DVELLORAN_TESTS=OFF >/dev/null
	@cmake --build $(FUZZDIR) -j $(JOBS)
	@for f in $(FUZZDIR)/*Fuzz; do \
	  [ -f "$$f" ] && [ -x "$$f" ] || continue; \
	  name=$$(basename $$f); corpus=tests/fuzz/corpus/$$name; work=$(FUZZDIR)/corpus-$$name; \
	  mkdir -p $$work; \
	  echo "fuzzing $$name for $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=$(FUZZ_ASAN_OPTIONS) $$f -max_total_time=$(FUZZ_SECONDS) -reload=0 -print_final_stats=0 \
	    -artifact_prefix=$(FUZZDIR)/ $$work $$corpus \
	    >$(FUZZDIR)/$$name.log 2>&1 || { \
	    tail -n 60 $(FUZZDIR)/$$name.log; \
	    unit=$$(grep -a -o 'Test unit written to [^ ]*' $(FUZZDIR)/$$name.log | tail -n 1 | cut -d' ' -f5); \
	    case "$$unit" in */crash-*|*/leak-*) \
	      echo "$$unit run again alone, with the stacks of its memory:"; \
	      UBSAN_OPTIONS=print_stacktrace=1 $$f $$unit >$(FUZZDIR)/$$name.again.log 2>&1; \
	      sed -n '/ERROR: \|runtime error: /,/^SUMMARY: /p' $(FUZZDIR)/$$name.again.log | head -n 300;; \
	    esac; \
	    exit 1; }; \
	  grep -a '^Done ' $(FUZZDIR)/$$name.log | tail -n 1 | \
	    awk '{ printf "  %s inputs in %s s, %d a second\n", $$2, $$5, $$2 / $$5 }'; \
	done

bench: deps
	@$(CMAKE) -S . -B $(RELDIR) -DCMAKE_BUILD_TYPE=Release -DVELLORAN_BENCH=ON -DVELLORAN_TESTS=OFF >/dev/null
	@cmake --build $(RELDIR) -j $(JOBS)
	@for b in $(RELDIR)/bench_*; do [ -x "$$b" ] && $$b; done; true
	@$(RELDIR)/questdriver --stages $(QUEST_STAGES) --seed $(QUEST_SEED) --quiet
	@$(RELDIR)/balance --seeds $(BALANCE_SEEDS) --tries $(BALANCE_TRIES)

clean:
	rm -rf build
