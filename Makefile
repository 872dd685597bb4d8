# The two commands: `make run` builds and starts the game, `make test` builds and runs every test.
# Both install what is missing first.
.PHONY: run test build release deps bench clean install uninstall fuzz soak crawl season

PRESET ?= dev
JOBS ?= $(shell nproc)

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: release
	./build/release/swish $(ARGS)

test: build
	ctest --preset $(PRESET)

# The benchmarks, then every way to play under callgrind on the release build (bench/instructions):
# instructions do not move with the machine's load, so those figures judge a speed change.
bench: build
	@for b in build/$(PRESET)/bench/bench_*; do echo "== $$b"; $$b; done
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target swish
	@echo "== bench/instructions"; bench/instructions --program build/release/swish

# Fuzzes every outside input for FUZZ_SECONDS each (libFuzzer, clang with the address sanitizer),
# growing the corpus in build/fuzz/corpus; a crash leaves its input in build/fuzz/ and fails.
# Inputs worth keeping go to fuzz/corpus/<target>/, where every test run replays them.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = config script datetext checkin native
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t; \
	  build/fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=build/fuzz/crash-$$t- \
	    build/fuzz/corpus/$$t fuzz/corpus/$$t > build/fuzz/$$t.log 2>&1 \
	    || { tail -40 build/fuzz/$$t.log; echo "fuzz: $$t found a crash (build/fuzz/crash-$$t-*)"; exit 1; }; \
	  echo "fuzz: $$t $$(grep -h 'number_of_executed_units' build/fuzz/$$t.log | awk '{print $$2}') inputs, no crash"; \
	done

# The long runs: every fuzz target for ten minutes, then the reliability suite at full length.
soak: build
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=600
	SWISH_SOAK=full ctest --preset $(PRESET) -L reliability

# A simulated season: a player lives SEASON_DAYS days through the release game at each of
# SEASON_SKILLS, into build/season (season.json and the pictures).
SEASON_DAYS ?= 30
SEASON_SKILLS ?= 0.6 0.8 0.95
season: release
	python3 tools/season/season.py --game build/release/swish --days $(SEASON_DAYS) \
	  $(addprefix --skill ,$(SEASON_SKILLS)) --out build/season

# Installs the release build under $(PREFIX) (staged under $(DESTDIR) when given, for packaging).
PREFIX ?= /usr/local
install: release
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

# Removes what `make install` put in place; the players' saved data stays where it is.
uninstall:
	@test -f build/release/install_manifest.txt || { echo "nothing installed from this build"; exit 1; }
	@while read -r f; do rm -f "$(DESTDIR)$$f"; done < build/release/install_manifest.txt
	@echo "removed the files listed in build/release/install_manifest.txt"

clean:
	rm -rf build

# The screen crawler in full: every save, every screen it reaches, into build/crawl/ (crawl.json,
# crawl.svg).
crawl: build
	python3 build/$(PRESET)/tools/crawl/crawl --game build/$(PRESET)/swish --out build/crawl --check
